#include "bouncer/web_page.h"

#include "platform/number_text.h"
#include "platform/utf16.h"
#include "trivia/timing/timing.h"

namespace quizzle::bouncer {
namespace {

// The timing fields go by the names the settings keep them under.
CString TimingName(std::size_t index) { return platform::ToUtf8(TimingFields[index].key); }

// One answer field for each played channel: its name holds the channel, so a form posted after the
// channels changed still names the channel it was about.
CString AnswerField(const std::string& channel) { return "answer " + CString(channel).AsLower(); }

}  // namespace

void FillPage(CTemplate& page, const FormValues& now, const std::vector<std::string>& channels,
              const PageFigures& figures, const std::vector<std::string>& latestLines) {
  page["Channels"] = now.channels;
  for (const std::string& channel : channels) {
    CTemplate& row = page.AddRow("ChannelLoop");
    row["Channel"] = channel;
    row["Field"] = AnswerField(channel);
    const auto file = now.answerFiles.find(channel);
    row["AnswerFile"] = file == now.answerFiles.end() ? "" : file->second;
    const auto known = figures.knownQuestions.find(channel);
    const std::int64_t count = known == figures.knownQuestions.end() ? 0 : known->second;
    row["Known"] = count < 0 ? CString("cannot be read") : CString(platform::ToUtf8(platform::NumberText(count)));
  }
  for (std::size_t i = 0; i < now.timings.size(); ++i) {
    CTemplate& row = page.AddRow("TimingLoop");
    row["Name"] = TimingName(i);
    row["Value"] = now.timings[i];
  }
  page["Bots"] = now.bots;
  page["Learned"] = platform::ToUtf8(platform::NumberText(figures.learnedPairs));
  for (const std::string& line : latestLines) page.AddRow("LatestLoop")["Line"] = line;
}

FormValues PostedForm(CWebSock& request, const std::vector<std::string>& channels) {
  FormValues sent;
  // Raw: a line break is refused with its reason rather than dropped unseen.
  sent.channels = request.GetRawParam("channels");
  for (const std::string& channel : channels)
    if (request.HasParam(AnswerField(channel))) sent.answerFiles[channel] = request.GetRawParam(AnswerField(channel));
  for (std::size_t i = 0; i < sent.timings.size(); ++i) sent.timings[i] = request.GetRawParam(TimingName(i));
  sent.bots = request.GetRawParam("bots");
  return sent;
}

}  // namespace quizzle::bouncer
