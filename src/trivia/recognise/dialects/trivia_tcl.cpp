// trivia.tcl (eggdrop, 1.2 and 1.3): a header line, then the question on a line of its own.
//
//   ===== Question 12/250  =====              a new question (1.2 leaves two blanks)
//   WHAT IS THE CAPITAL OF FRANCE?            1.2 shows questions in capitals
//   Hint: @@@@@                               the answer, its letters and digits hidden
//   ===== Question 12/250 (Hint 1/3) =====    a hint; 1.2 shows the question again after it
//   Nobody got it right. The answer was PARIS. Let's see if you can get the next one...
//   Congratulations Player! The answer was PARIS. You got it in 4.2 seconds.
//
// Both reveals open with a phrase chosen at random ("Well done", "Hello? Anybody home?", ...)
// and close with one, while an answer may hold ". " itself (ST. LOUIS). Every hint shows where
// the answer's blanks and stops stand, so the answer after " The answer was " is the text of
// the hint's length; without a hint, the closing phrases the bot ships with mark its end.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ascii_text.h"
#include "platform/text_cuts.h"
#include "platform/lower_case.h"
#include "trivia/recognise/dialects/bot_dialect.h"
#include "trivia/recognise/dialects/line_text.h"

namespace quizzle {
namespace {

constexpr std::u16string_view HeaderStart = u"===== Question ";
constexpr std::u16string_view HeaderEnd = u" =====";
constexpr std::u16string_view HintMark = u"(Hint ";
constexpr std::u16string_view HintLine = u"Hint: ";
constexpr std::u16string_view AnswerMark = u" The answer was ";
// What follows the answer: the winner's time, a time-out's phrase, the game stopping, a rank.
constexpr std::array<std::u16string_view, 8> Closings = {
    u". You got it in ",
    u". Let's see if you can get the next one...",
    u". Get ready for the next one...",
    u". Maybe you'll get the next one...",
    u". Try and get the next one...",
    u". Here comes the next one...",
    u". That's ",  // "... questions gone by unanswered! The game is now ... disabled."
    u". You ",     // 1.3 without times: "You are now in first place!", ...
};

bool IsAsciiLetterOrDigit(char16_t c) noexcept {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// Whether `answer` has the hint's shape: its blanks and punctuation where the hint has them.
bool FitsHint(std::u16string_view answer, std::u16string_view hint) noexcept {
  if (answer.size() != hint.size()) return false;
  for (std::size_t i = 0; i < answer.size(); ++i) {
    const bool hidden = IsAsciiLetterOrDigit(answer[i]);
    if (!hidden && platform::LowerCase(answer[i]) != platform::LowerCase(hint[i])) return false;
  }
  return true;
}

// The answer at the start of `rest`, the text after " The answer was ".
std::optional<std::u16string_view> AnswerBefore(std::u16string_view rest, std::u16string_view hint) noexcept {
  const std::u16string_view hinted = rest.substr(0, hint.size());
  if (!hint.empty() && rest.size() > hint.size() && rest[hint.size()] == u'.' && FitsHint(hinted, hint)) return hinted;
  for (const std::u16string_view closing : Closings) {
    if (const std::size_t at = rest.find(closing); at != std::u16string_view::npos) return rest.substr(0, at);
  }
  // Nothing after the answer but its stop, which only an answer without ". " shows for sure.
  if (rest.ends_with(u'.') && rest.find(u". ") == std::u16string_view::npos) return rest.substr(0, rest.size() - 1);
  return std::nullopt;
}

BotLine Read(std::u16string_view line, bool afterHeader, std::u16string& lastHint) {
  line = platform::TrimBlanks(line);
  if (line.starts_with(HeaderStart) && line.ends_with(HeaderEnd)) {
    if (line.find(HintMark) != std::u16string_view::npos) return {BotLine::Kind::HintHeader, {}};
    lastHint.clear();
    return {BotLine::Kind::NewQuestionHeader, {}};
  }
  if (line.starts_with(HintLine)) {
    lastHint = line.substr(HintLine.size());
    return {};
  }
  if (afterHeader) return {line.empty() ? BotLine::Kind::Other : BotLine::Kind::Question, std::u16string(line)};
  const std::optional<std::u16string_view> rest = platform::SplitAtFirst(line, AnswerMark).after;
  if (!rest) return {};
  const std::optional<std::u16string_view> answer = AnswerBefore(*rest, lastHint);
  lastHint.clear();
  if (!answer) return {};
  return {BotLine::Kind::Reveal, std::u16string(*answer)};
}

}  // namespace

extern const BotDialect TriviaTcl = {u"trivia.tcl", &Read};

}  // namespace quizzle
