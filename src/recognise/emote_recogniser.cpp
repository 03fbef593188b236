/*
 * Sorts an emote into a question, a well-done line or an answer reveal. One holding both ( and $
 * is a well-done line when it carries that marker, otherwise a question; the rest are tried as
 * reveals. A question found in the answer list is answered at once, and the pending strings link
 * one emote to the next.
 */
#include "recognise/emote_recogniser.h"

#include <cstddef>
#include <optional>
#include <string>

#include "answers/answer_list.h"
#include "platform/lower_case.h"
#include "recognise/recogniser_steps.h"
#include "recognise/text_pieces.h"

namespace quizzle {
namespace {

constexpr std::u16string_view WellDoneMarker = u"well done.";
constexpr std::u16string_view AnswersMarker = u"the answer(s):";

bool IsQuestionShaped(std::u16string_view emote) noexcept {
  return emote.find(u'(') != std::u16string_view::npos && emote.find(u'$') != std::u16string_view::npos;
}

// Learns the pending question, telling the chat window what is being saved.
void LearnWithSavingLine(RecogniserContext& context, std::u16string_view answer) noexcept {
  // Built when LearnPending calls back, so it shows the pending strings as they are then.
  const auto printSaving = [&context] {
    const PendingStrings& pending = context.pending;
    PrintRed(context.bot, u"Saving: " + pending.PendingQuestion + u"|" + pending.PendingAnswer);
  };
  LearnPending(context, answer, printSaving);
}

void HandleWellDone(std::u16string_view emote, std::u16string_view sender, RecogniserContext& context) {
  if (!MayReveal(context.pending, sender)) return;
  // From "(Paris) Well done. $5" the part before ) is "(Paris", and dropping its first character
  // leaves "Paris".
  LearnWithSavingLine(context, FromSecondCharacter(SplitAtFirst(emote, u")").before));
}

// The question, or nothing when it was answered.
std::optional<std::u16string> HandleQuestion(std::u16string_view emote, std::u16string_view sender,
                                             RecogniserContext& context) {
  const FirstSplit head = SplitAtFirst(emote, u":");
  // "($5) Q: Who?" gives "Who?"; without a colon the whole emote is the question.
  std::u16string question(head.after ? FromSecondCharacter(*head.after) : emote);
  AskQuestion(context.pending, question, sender);
  PrintRed(context.bot, u"Question : " + question);
  const std::optional<std::size_t> match = context.answers.FindQuestion(question);
  if (!match) return question;
  SendKnownAnswer(context, question, *match);
  return std::nullopt;
}

void HandleAnswersReveal(std::u16string_view workingText, std::u16string_view sender, RecogniserContext& context) {
  if (!platform::ContainsIgnoringCase(workingText, AnswersMarker)) return;
  if (!MayReveal(context.pending, sender)) return;
  const FirstSplit split = SplitAtFirst(workingText, u":");
  LearnWithSavingLine(context, FromSecondCharacter(split.after.value_or(std::u16string_view{})));
}

}  // namespace

void HandleEmote(std::u16string_view message, std::u16string_view sender, RecogniserContext& context) {
  PassOver([&] {
    if (!IsQuestionShaped(message)) {
      HandleAnswersReveal(message, sender, context);
      return;
    }
    // Tested before MayAsk, so that check is not applied to a well-done line.
    if (platform::ContainsIgnoringCase(message, WellDoneMarker)) {
      HandleWellDone(message, sender, context);
      return;
    }
    if (!context.triviaBots.MayAsk(sender)) return;
    // The question text may carry its own reveal: "Who? The answer(s): Bob" yields "Bob".
    if (const std::optional<std::u16string> unanswered = HandleQuestion(message, sender, context)) {
      HandleAnswersReveal(*unanswered, sender, context);
    }
  });
}

}  // namespace quizzle
