// Emotes: a line with "(" and "$" asks, unless it says "Well done."; "the answer(s):" reveals.
#include <optional>
#include <string>

#include "platform/failure.h"
#include "platform/lower_case.h"
#include "platform/text_cuts.h"
#include "trivia/recognise/line_cuts.h"
#include "trivia/recognise/recogniser_steps.h"
#include "trivia/recognise/recognisers.h"

namespace quizzle {
namespace {

constexpr std::u16string_view WellDoneMarker = u"well done.";
constexpr std::u16string_view AnswersMarker = u"the answer(s):";

bool IsQuestionShaped(std::u16string_view emote) noexcept {
  return emote.find(u'(') != std::u16string_view::npos && emote.find(u'$') != std::u16string_view::npos;
}

// Learns the pending question, telling the chat window what is being saved.
void LearnWithSavingLine(const RecogniserContext& context, std::u16string_view answer) noexcept {
  const auto printSaving = [&context] {
    const PendingStrings& pending = context.pending;
    PrintRed(context.bot, u"Saving: " + pending.PendingQuestion + u"|" + pending.PendingAnswer);
  };
  LearnPending(context, answer, printSaving);
}

void HandleWellDone(std::u16string_view emote, std::u16string_view sender, const RecogniserContext& context) {
  if (!MayReveal(context.pending, sender)) return;
  LearnWithSavingLine(context, FromSecondCharacter(platform::SplitAtFirst(emote, u")").before));
}

// The question, or nothing when it was answered.
std::optional<std::u16string> HandleEmoteQuestion(std::u16string_view emote, std::u16string_view sender,
                                                  const RecogniserContext& context) {
  const auto head = platform::SplitAtFirst(emote, u":");
  // As in talk, the one character after the first colon is dropped, whatever it is.
  std::u16string question(head.after ? FromSecondCharacter(*head.after) : emote);
  AskQuestion(context.pending, question, sender);
  PrintRed(context.bot, u"Question : " + question);
  const std::optional<std::size_t> match = context.answers.FindQuestion(question);
  if (!match) return question;
  SendKnownAnswer(context, question, *match);
  return std::nullopt;
}

void HandleAnswersReveal(std::u16string_view workingText, std::u16string_view sender,
                         const RecogniserContext& context) {
  if (!platform::ContainsIgnoringCase(workingText, AnswersMarker)) return;
  if (!MayReveal(context.pending, sender)) return;
  const auto split = platform::SplitAtFirst(workingText, u":");
  LearnWithSavingLine(context, FromSecondCharacter(split.after.value_or(std::u16string_view{})));
}

}  // namespace

void HandleEmote(std::u16string_view message, std::u16string_view sender, const RecogniserContext& context) {
  Guarded([&] {
    // A trivia bot speaking its own dialect is read by that alone, unless it asks in an emote.
    if (context.pending.botSenders.Find(sender)) {
      const bool asks = IsQuestionShaped(message) && !platform::ContainsIgnoringCase(message, WellDoneMarker);
      if (!asks || !context.triviaBots.MayAsk(sender)) return;
      context.pending.botSenders.Forget(sender);
    }
    if (!IsQuestionShaped(message)) {
      HandleAnswersReveal(message, sender, context);
      return;
    }
    if (platform::ContainsIgnoringCase(message, WellDoneMarker)) {
      HandleWellDone(message, sender, context);
      return;
    }
    if (!context.triviaBots.MayAsk(sender)) return;
    if (const std::optional<std::u16string> unanswered = HandleEmoteQuestion(message, sender, context)) {
      HandleAnswersReveal(*unanswered, sender, context);
    }
  });
}

}  // namespace quizzle
