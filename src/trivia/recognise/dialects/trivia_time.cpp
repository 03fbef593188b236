// TriviaTime (Limnoria): the question on one line, after its number.
//
//   12: Geography: What is the capital of France?          a "Category: " is part of the question
//   Hint 1: P****
//   Time's up! The answer was Paris.
//   YES, player got the correct answer, Paris, in 4.2310 seconds for 500(+0) points!
//   12: KAOS: Name a primary colour? 3 possible answers    several answers: never answered
//   12: Unscramble the letters: s i r a p?                 shuffled anew each time: never answered
//
// It appends "?" to a question that lacks one, and shows a question again on request. An answer
// may hold ", " itself: the winner's answer ends at the last ", in ".
#include <string>
#include <string_view>

#include "platform/ascii_text.h"
#include "platform/text_cuts.h"
#include "platform/lower_case.h"
#include "trivia/recognise/dialects/bot_dialect.h"
#include "trivia/recognise/dialects/line_text.h"

namespace quizzle {
namespace {

using dialect_text::BeforeLast;

constexpr std::u16string_view NumberEnd = u": ";
constexpr std::u16string_view Kaos = u"kaos";
constexpr std::u16string_view Unscramble = u"Unscramble the letters: ";
constexpr std::u16string_view TimeUp = u"Time's up! The answer was ";
constexpr std::u16string_view Winner = u" got the correct answer, ";
constexpr std::u16string_view WinnerTime = u", in ";

BotLine QuestionIn(std::u16string_view line) {
  const std::size_t colon = line.find(NumberEnd);
  if (colon == std::u16string_view::npos || !dialect_text::IsNumber(line.substr(0, colon))) return {};
  const std::u16string_view question = platform::TrimBlanks(line.substr(colon + NumberEnd.size()));
  if (question.empty()) return {};
  const bool unplayable =
      platform::EqualsIgnoringCase(question.substr(0, Kaos.size()), Kaos) || question.starts_with(Unscramble);
  return {unplayable ? BotLine::Kind::UnplayableQuestion : BotLine::Kind::Question, std::u16string(question)};
}

BotLine Read(std::u16string_view line, bool /*afterHeader*/, std::u16string& /*notes*/) {
  line = platform::TrimBlanks(line);
  if (line.starts_with(TimeUp) && line.ends_with(u'.')) {
    const std::u16string_view answer = line.substr(TimeUp.size(), line.size() - TimeUp.size() - 1);
    return {BotLine::Kind::Reveal, std::u16string(answer)};
  }
  if (line.starts_with(u"YES, ")) {
    if (const auto rest = platform::SplitAtFirst(line, Winner).after) {
      if (const auto answer = BeforeLast(*rest, WinnerTime)) return {BotLine::Kind::Reveal, std::u16string(*answer)};
    }
  }
  return QuestionIn(line);
}

}  // namespace

extern const BotDialect TriviaTime = {u"TriviaTime", &Read};

}  // namespace quizzle
