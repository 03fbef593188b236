// BogusTrivia (eggdrop, 2.06.x): the question on one line, between its number and " ?".
//
//    .0042. Music: Who sang Thriller ?
//    1st Hint: ******* *******  Question Value : 750 Points
//    Times up!  The answer was ->  Michael Jackson  <-
//    YES, player got the answer -> michael jackson <- in 12.345 seconds, and gets 750 points
//    .K003. Name a primary colour ?  Question Value : 1500 Points   KAOS: never answered
//    .0043. UnScramble this Word: e l c s u e r ?                  shuffled: never answered
//
// Every line is framed by blanks around its colour codes. Shown again on request, a question
// carries no number; that form never asks.
#include <string>
#include <string_view>

#include "platform/ascii_text.h"
#include "platform/text_cuts.h"
#include "trivia/recognise/dialects/bot_dialect.h"
#include "trivia/recognise/dialects/line_text.h"

namespace quizzle {
namespace {

using dialect_text::BeforeLast;

constexpr std::u16string_view NumberEnd = u". ";
constexpr std::u16string_view QuestionEnd = u" ?";
constexpr std::u16string_view Unscramble = u"UnScramble this Word:";
constexpr std::u16string_view TimeUp = u"The answer was ->";
constexpr std::u16string_view TimeUpEnd = u"<-";
constexpr std::u16string_view Winner = u" got the answer ->";
constexpr std::u16string_view WinnerEnd = u"<- in ";

// ".0042. " asks a question, ".K003. " a KAOS question with several answers.
BotLine QuestionIn(std::u16string_view line) {
  if (!line.starts_with(u'.')) return {};
  const std::size_t end = line.find(NumberEnd);
  if (end == std::u16string_view::npos) return {};
  const bool kaos = line.substr(1).starts_with(u'K');
  const std::size_t digits = kaos ? 2 : 1;
  if (end < digits || !dialect_text::IsNumber(line.substr(digits, end - digits))) return {};
  std::u16string_view question = platform::TrimBlanks(line.substr(end + NumberEnd.size()));
  if (question.empty()) return {};
  if (kaos) return {BotLine::Kind::UnplayableQuestion, std::u16string(question)};
  if (!question.ends_with(QuestionEnd)) return {};
  question = platform::TrimBlanks(question.substr(0, question.size() - QuestionEnd.size()));
  const bool unplayable = question.starts_with(Unscramble);
  return {unplayable ? BotLine::Kind::UnplayableQuestion : BotLine::Kind::Question, std::u16string(question)};
}

// The answer between the arrows, trimmed.
BotLine RevealBetween(std::u16string_view rest, std::u16string_view end) {
  const std::optional<std::u16string_view> answer = BeforeLast(rest, end);
  if (!answer) return {};
  return {BotLine::Kind::Reveal, std::u16string(platform::TrimBlanks(*answer))};
}

BotLine Read(std::u16string_view line, bool /*afterHeader*/, std::u16string& /*notes*/) {
  line = platform::TrimBlanks(line);
  if (line.starts_with(u"Times up!")) {
    if (const auto rest = platform::SplitAtFirst(line, TimeUp).after) return RevealBetween(*rest, TimeUpEnd);
  }
  if (line.starts_with(u"YES, ")) {
    if (const auto rest = platform::SplitAtFirst(line, Winner).after) return RevealBetween(*rest, WinnerEnd);
  }
  return QuestionIn(line);
}

}  // namespace

extern const BotDialect BogusTrivia = {u"BogusTrivia", &Read};

}  // namespace quizzle
