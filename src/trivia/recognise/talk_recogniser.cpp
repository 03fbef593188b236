// Channel talk: "Q #..." asks, "answer:" and "Congratulations ..." reveal.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/failure.h"
#include "platform/lower_case.h"
#include "platform/text_cuts.h"
#include "trivia/recognise/line_cuts.h"
#include "trivia/recognise/recogniser_steps.h"
#include "trivia/recognise/recognisers.h"
#include "trivia/timing/timing.h"

namespace quizzle {
namespace {

constexpr std::u16string_view QuestionMarker = u"q #";
constexpr std::u16string_view AnswerMarker = u"answer:";
constexpr std::u16string_view ScoreMarker = u"score:";
constexpr std::u16string_view Congratulations = u"congratulations";
// Four draws in ten of the answer gate let a known question pass unanswered, as a player
// sometimes would; kept as the behaviour users know.
constexpr std::array<std::int32_t, 4> PassedUpDraws = {2, 4, 6, 9};

bool PassesGate(const RecogniserContext& context) {
  std::optional<std::int32_t> draw;
  Guarded([&] { draw = RandomBetween(1, 10, context.random); });
  // A draw that cannot be made passes nothing up: the reply goes on.
  return !draw || std::find(PassedUpDraws.begin(), PassedUpDraws.end(), *draw) == PassedUpDraws.end();
}

// Up to four blank-separated pieces of the text before "score:"; the fourth keeps the rest.
std::optional<std::u16string_view> CongratulatedAnswer(std::u16string_view lineText) {
  std::u16string_view rest = platform::SplitAtFirst(lineText, ScoreMarker).before;
  std::array<std::u16string_view, 3> leading;
  for (std::u16string_view& piece : leading) {
    const auto split = platform::SplitAtFirst(rest, u" ");
    if (!split.after) return std::nullopt;
    piece = split.before;
    rest = *split.after;
  }
  if (!platform::EqualsIgnoringCase(leading[0], Congratulations)) return std::nullopt;
  return platform::SplitAtFirst(rest, u".").before;
}

// Returns true when the line was a question that was matched: the reveal checks then do not run.
bool HandleTalkQuestion(std::u16string& lineText, std::u16string_view sender, const RecogniserContext& context) {
  const auto head = platform::SplitAtFirst(lineText, u":");
  if (head.after) lineText = std::u16string(FromSecondCharacter(*head.after));
  AskQuestion(context.pending, lineText, sender);
  const std::optional<std::size_t> match = context.answers.FindQuestion(lineText);
  if (!match) return false;
  if (PassesGate(context)) {
    SendKnownAnswer(context, lineText, *match);
  } else {
    ForgetQuestion(context.pending);
  }
  return true;
}

void HandleReveals(std::u16string_view lineText, std::u16string_view sender, const RecogniserContext& context) {
  if (!MayReveal(context.pending, sender)) return;
  if (StartsWithIgnoringCase(lineText, AnswerMarker)) {
    // The marker and the one character after it are dropped, whatever that character is: kept
    // as users know it ("answer:Madrid" teaches "adrid").
    LearnPending(context, lineText.substr(std::min(lineText.size(), AnswerMarker.size() + 1)));
    return;
  }
  if (const std::optional<std::u16string_view> answer = CongratulatedAnswer(lineText)) {
    LearnPending(context, *answer);
  }
}

}  // namespace

void HandleTalkLine(std::u16string_view message, std::u16string_view sender, const RecogniserContext& context) {
  Guarded([&] {
    std::u16string lineText(message);
    if (StartsWithIgnoringCase(lineText, QuestionMarker)) {
      if (!context.triviaBots.MayAsk(sender)) return;
      if (HandleTalkQuestion(lineText, sender, context)) return;
    }
    HandleReveals(lineText, sender, context);
  });
}

}  // namespace quizzle
