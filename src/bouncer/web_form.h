#pragma once
// The module's web page form: what it shows, and the *quizzle lines that make the network's
// Quizzle what the form asks for. The page changes nothing itself: every change is a line the
// user could have typed to *quizzle, so the page and the commands cannot drift apart.
#include <array>
#include <map>
#include <string>
#include <vector>

namespace quizzle::bouncer {

struct FormValues {
  std::string channels;                            // "#a #b", as the channels command takes them
  std::map<std::string, std::string> answerFiles;  // by channel; empty: none loaded
  std::array<std::string, 6> timings;              // A1 A2 B1 B2 C1 C2
  std::string bots;                                // "name1,name2"; empty: anyone
};

struct FormLines {
  std::vector<std::string> lines;  // in order: channels first, then each channel's lines
  std::string refusal;             // why nothing is done; empty when the form is taken
};

// What turns the state shown as `now` into `sent`: only the fields that changed, and nothing at
// all when the form is refused (a control character in a field, a word that is no channel, no
// channel left, a timing missing). The timings and the trusted bots belong to the whole network,
// so they are typed in every channel played after the change.
FormLines LinesForForm(const FormValues& now, const FormValues& sent);

}  // namespace quizzle::bouncer
