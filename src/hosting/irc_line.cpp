/*
 * Reads and writes single IRC protocol lines. ParseIrcLine consumes a view from the front:
 * optional tags, optional prefix, command, then parameters, with TakeWord and SkipBlanks moving
 * the view along. FormatIrcLine does the reverse for a command and its parameters, adding the
 * colon that lets the parser keep the last one whole.
 */
#include "hosting/irc_line.h"

#include <algorithm>
#include <cctype>

#include "platform/ascii_text.h"

namespace quizzle::hosting {
namespace {

// Servers send at most 15 parameters; the 15th takes the rest of the line.
constexpr std::size_t MaxParams = 15;

// Leaves the blank after the word in `rest`, so SkipBlanks has to run before the next word is
// taken; otherwise that word would come out empty.
std::string_view TakeWord(std::string_view& rest) {
  const auto end = rest.find(' ');
  const std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
  return word;
}

void SkipBlanks(std::string_view& rest) {
  const auto start = rest.find_first_not_of(' ');
  rest = start == std::string_view::npos ? std::string_view{} : rest.substr(start);
}

bool IsCommandWord(std::string_view word) {
  if (word.empty()) return false;
  const bool letters = std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
  const bool numeric =
      word.size() == 3 && std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
  return letters || numeric;
}

}  // namespace

bool SameIrcName(std::string_view a, std::string_view b) { return platform::EqualsIgnoringAsciiCase(a, b); }

// The view points into `prefix` and is valid only while that string is unchanged. A prefix without
// either mark, such as a server name, is returned whole.
std::string_view IrcMessage::Nick() const {
  const std::string_view whole = prefix;
  return whole.substr(0, whole.find_first_of("!@"));
}

std::optional<IrcMessage> ParseIrcLine(std::string_view line) {
  std::string_view rest = line;
  if (rest.starts_with('@')) {
    TakeWord(rest);
    SkipBlanks(rest);
  }
  IrcMessage message;
  if (rest.starts_with(':')) {
    rest.remove_prefix(1);
    message.prefix = TakeWord(rest);
    SkipBlanks(rest);
  }
  const std::string_view command = TakeWord(rest);
  if (!IsCommandWord(command)) return std::nullopt;
  message.command.reserve(command.size());
  for (const unsigned char c : command) message.command.push_back(static_cast<char>(std::toupper(c)));

  for (SkipBlanks(rest); !rest.empty(); SkipBlanks(rest)) {
    // With 14 parameters held, the next takes the whole remainder, blanks included, even without a
    // colon. A lone colon gives an empty last parameter, while blanks at the end of the line give
    // none.
    if (rest.starts_with(':') || message.params.size() == MaxParams - 1) {
      if (rest.starts_with(':')) rest.remove_prefix(1);
      message.params.emplace_back(rest);
      break;
    }
    message.params.emplace_back(TakeWord(rest));
  }
  return message;
}

std::string FormatIrcLine(std::string_view command, const std::vector<std::string>& params) {
  std::string line(command);
  for (std::size_t i = 0; i < params.size(); ++i) {
    const std::string& param = params[i];
    // Only the last parameter can be marked, so an earlier one must not be empty, hold a blank or
    // start with a colon. A last parameter of :) is written as ::) and is read back as :).
    const bool trailing =
        i + 1 == params.size() && (param.empty() || param.find(' ') != std::string::npos || param.starts_with(':'));
    line += trailing ? " :" : " ";
    line += param;
  }
  return line;
}

}  // namespace quizzle::hosting
