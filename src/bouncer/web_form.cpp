/*
 * Compares the values a page showed with those posted back and turns the differences into command
 * lines. The checks come first, and each failing one returns a refusal without lines. After them
 * come the channels line and then, for each wanted channel, its answer file, timings and bots.
 * File names, timings and bots are trimmed before they are compared, so added outer blanks alone
 * cause no line.
 */
#include "bouncer/web_form.h"

#include <algorithm>

#include "bouncer/module_arguments.h"
#include "platform/ascii_text.h"

namespace quizzle::bouncer {
namespace {

std::string Trimmed(std::string_view text) { return std::string(platform::TrimBlanks(text)); }

bool HasControlCharacter(const std::string& text) {
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
  // count as below 0x20.
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// The field's name when one of the form's fields holds a control character (a line break would
// make two commands of one).
std::string FieldWithControlCharacter(const FormValues& sent) {
  if (HasControlCharacter(sent.channels)) return "channels";
  if (HasControlCharacter(sent.bots)) return "trusted bots";
  for (const std::string& timing : sent.timings)
    if (HasControlCharacter(timing)) return "timings";
  for (const auto& [channel, file] : sent.answerFiles)
    if (HasControlCharacter(file)) return "answer file of " + channel;
  return {};
}

bool SameChannels(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  // Compares position by position, so the same names in another order count as a change. Passing
  // both ends makes lists of different length unequal instead of reading past the shorter one.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const std::string& x, const std::string& y) { return platform::EqualsIgnoringAsciiCase(x, y); });
}

// Scans instead of using the map's find, which would tell "#Quiz" from "#quiz". An absent field
// and an empty one both give an empty string; HasAnswerField tells them apart.
std::string AnswerFileOf(const FormValues& values, const std::string& channel) {
  for (const auto& [name, file] : values.answerFiles)
    if (platform::EqualsIgnoringAsciiCase(name, channel)) return Trimmed(file);
  return {};
}

bool HasAnswerField(const FormValues& values, const std::string& channel) {
  return std::any_of(values.answerFiles.begin(), values.answerFiles.end(),
                     [&](const auto& field) { return platform::EqualsIgnoringAsciiCase(field.first, channel); });
}

}  // namespace

FormLines LinesForForm(const FormValues& now, const FormValues& sent) {
  if (const std::string field = FieldWithControlCharacter(sent); !field.empty())
    return {{}, "The " + field + " may not hold a line break or other control character"};
  const ModuleArguments wanted = ParseModuleArguments(sent.channels);
  if (!wanted.plugins.empty()) return {{}, "\"" + wanted.plugins.front() + "\" is no channel name (#, &, + or !)"};
  if (wanted.channels.empty()) return {{}, "Quizzle needs a channel to play in"};
  std::array<std::string, 6> timings;
  std::transform(sent.timings.begin(), sent.timings.end(), timings.begin(), Trimmed);
  if (std::any_of(timings.begin(), timings.end(), [](const std::string& t) { return t.empty(); }))
    return {{}, "All six timings are needed"};

  FormLines result;
  // The whole wanted list is sent, not just the channels added or removed.
  if (!SameChannels(ParseModuleArguments(now.channels).channels, wanted.channels))
    result.lines.push_back("channels " + wanted.ToString());
  std::array<std::string, 6> timingsNow;
  std::transform(now.timings.begin(), now.timings.end(), timingsNow.begin(), Trimmed);
  const std::string bots = Trimmed(sent.bots);
  for (const std::string& channel : wanted.channels) {
    // A channel the page did not show yet has no answer field: it keeps the file it remembers.
    const std::string file = AnswerFileOf(sent, channel);
    // With "a.dat" shown for #x, posting "b.dat" gives "#x /loadanswer b.dat", and posting an
    // empty field gives "#x /stopanswer".
    if (HasAnswerField(sent, channel) && file != AnswerFileOf(now, channel))
      result.lines.push_back(channel + (file.empty() ? " /stopanswer" : " /loadanswer " + file));
    // One changed timing sends all six: 1 2 3 4 5 6 edited to end in 9 gives "#x /times 1 2 3 4 5
    // 9" for every wanted channel.
    if (timings != timingsNow) {
      std::string line = channel + " /times";
      for (const std::string& timing : timings) line += " " + timing;
      result.lines.push_back(line);
    }
    // An emptied bots field sends the bare command, without a trailing space.
    if (bots != Trimmed(now.bots)) result.lines.push_back(channel + " /triviabot" + (bots.empty() ? "" : " " + bots));
  }
  return result;
}

}  // namespace quizzle::bouncer
