#pragma once
// The module's page in ZNC's web interface (templates in the module's data folder, tmpl/): one
// network's channels with their answer files and known questions, the timings, the trusted bots
// and the pairs learned, in a form whose changes become *quizzle lines (web_form.h), and the
// latest lines from *quizzle, where the plug-ins answer them.
#include <znc/Template.h>
#include <znc/WebModules.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bouncer/web_form.h"

namespace quizzle::bouncer {

struct PageFigures {
  std::map<std::string, std::int64_t> knownQuestions;  // by channel; -1: the answer file cannot be read
  std::int64_t learnedPairs = 0;
};

void FillPage(CTemplate& page, const FormValues& now, const std::vector<std::string>& channels,
              const PageFigures& figures, const std::vector<std::string>& latestLines);
// The form as posted; a channel of `channels` whose answer field is missing keeps its file.
FormValues PostedForm(CWebSock& request, const std::vector<std::string>& channels);

}  // namespace quizzle::bouncer
