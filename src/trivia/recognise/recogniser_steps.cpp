/*
 * Carries a trivia question from being asked to being answered or learned, on the PendingStrings
 * that the context refers to. AskQuestion fills them; a match in the answer list leads to a
 * delayed reply or to silence, and both end in ForgetQuestion. An unmatched question stays
 * pending, so that a later line can pass MayReveal and reach LearnPending. LearnPending does not
 * ask MayReveal itself: its callers must do so first.
 */
#include "trivia/recognise/recogniser_steps.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/failure.h"
#include "platform/lower_case.h"
#include "trivia/answers/learned_pairs.h"
#include "trivia/colours.h"
#include "trivia/timing/timing.h"

namespace quizzle {
namespace {

// Four draws in ten of the answer gate let a known question pass unanswered: a kept quirk.
constexpr std::array<std::int32_t, 4> PassedUpDraws = {2, 4, 6, 9};

bool PassesGate(const RecogniserContext& context) {
  std::optional<std::int32_t> draw;
  Guarded([&] { draw = RandomBetween(1, 10, context.random); });
  // A draw that cannot be made passes nothing up: the reply goes on.
  return !draw || std::find(PassedUpDraws.begin(), PassedUpDraws.end(), *draw) == PassedUpDraws.end();
}

// Clamps at 2147483647, since a larger size cast down could come out negative and distort the
// delay.
std::int32_t LengthOf(std::u16string_view text) noexcept {
  constexpr std::size_t largest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::min(text.size(), largest));
}

}  // namespace

void PrintRed(BotObject& bot, std::u16string_view text) noexcept {
  Guarded([&] { bot.addchat(colour::Red, text); });
}

void AskQuestion(PendingStrings& pending, std::u16string_view question, std::u16string_view sender) {
  // Repeating the pending question does not make a player its asker, who could then reveal
  // an answer of their own for it.
  if (!pending.PendingQuestion.empty() && pending.PendingQuestion == question) return;
  pending.PendingQuestion = question;
  pending.PendingQuestionSender = sender;
}

void ForgetQuestion(PendingStrings& pending) noexcept {
  pending.PendingQuestion.clear();
  pending.PendingQuestionSender.clear();
}

// The check for an empty question matters after ForgetQuestion: the stored sender is then empty
// too, and an empty `sender` would otherwise match it.
bool MayReveal(const PendingStrings& pending, std::u16string_view sender) noexcept {
  return !pending.PendingQuestion.empty() && platform::EqualsIgnoringCase(pending.PendingQuestionSender, sender);
}

void SendKnownAnswer(const RecogniserContext& context, std::u16string_view question, std::size_t entry) noexcept {
  const std::u16string_view answer = context.answers.AnswerPart(entry);
  Guarded(
      [&] { WaitReplyDelay(LengthOf(question), LengthOf(answer), context.timing, context.random, context.sleeper); });
  Guarded([&] { context.bot.Send(platform::LowerCase(answer)); });
  ForgetQuestion(context.pending);
}

bool AnswerTalkQuestion(const RecogniserContext& context, std::u16string_view question, std::u16string_view sender) {
  AskQuestion(context.pending, question, sender);
  const std::optional<std::size_t> match = context.answers.FindQuestion(question);
  // An unknown question stays pending here, and false lets the caller go on to its reveal checks.
  if (!match) return false;
  if (PassesGate(context)) {
    SendKnownAnswer(context, question, *match);
  } else {
    ForgetQuestion(context.pending);
  }
  return true;
}

void LearnPending(const RecogniserContext& context, std::u16string_view answer,
                  const std::function<void()>& betweenSteps) noexcept {
  PendingStrings& pending = context.pending;
  Guarded([&] {
    // Set before LearnPair runs, so that `betweenSteps` can read the whole pair from the pending
    // strings.
    pending.PendingAnswer = answer;
    const auto problem =
        LearnPair(context.answers, context.triviaFolder, pending.PendingQuestion, pending.PendingAnswer, betweenSteps);
    if (problem) PrintRed(context.bot, *problem);
  });
  // Outside the guarded step, so a failed learn also leaves nothing pending for a second reveal.
  ForgetQuestion(pending);
  pending.PendingAnswer.clear();
}

}  // namespace quizzle
