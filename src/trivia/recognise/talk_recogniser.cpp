// Channel talk: "Q #..." asks, "answer:" and "Congratulations ..." reveal; a trivia bot's
// dialect reads the lines of a sender that speaks it.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/failure.h"
#include "platform/lower_case.h"
#include "platform/text_cuts.h"
#include "trivia/recognise/bot_talk.h"
#include "trivia/recognise/line_cuts.h"
#include "trivia/recognise/recogniser_steps.h"
#include "trivia/recognise/recognisers.h"

namespace quizzle {
namespace {

constexpr std::u16string_view QuestionMarker = u"q #";
constexpr std::u16string_view AnswerMarker = u"answer:";
constexpr std::u16string_view ScoreMarker = u"score:";
constexpr std::u16string_view Congratulations = u"congratulations";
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
  // The one character after the first colon (the blank in "Q #1: ...") is dropped, whatever it
  // is: a kept quirk.
  if (head.after) lineText = std::u16string(FromSecondCharacter(*head.after));
  return AnswerTalkQuestion(context, lineText, sender);
}

void HandleReveals(std::u16string_view lineText, std::u16string_view sender, const RecogniserContext& context) {
  if (!MayReveal(context.pending, sender)) return;
  if (StartsWithIgnoringCase(lineText, AnswerMarker)) {
    // The marker and the one character after it are dropped, whatever that character is: a kept
    // quirk ("answer:Madrid" teaches "adrid").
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
      // Asking in this form, the sender speaks no trivia bot's dialect any more.
      context.pending.botSenders.Forget(sender);
      if (HandleTalkQuestion(lineText, sender, context)) return;
    } else if (HandleBotTalk(message, sender, context)) {
      return;
    }
    HandleReveals(lineText, sender, context);
  });
}

}  // namespace quizzle
