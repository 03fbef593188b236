#pragma once
// The steps the talk and emote recognisers share: the pending question, the reply and the learn.
#include <cstddef>
#include <exception>
#include <functional>
#include <string_view>

#include "recognise/recogniser_context.h"

namespace quizzle {

// Runs one step of a chat event; a failure inside it is passed over, since the host must never
// see a chat event fail.
template <class Step>
void PassOver(Step&& step) noexcept {
  try {
    step();
  } catch (const std::exception&) {
  }
}

void PrintRed(BotObject& bot, std::u16string_view text) noexcept;

// The question now waits for its answer; only `sender` may reveal it. The question already
// pending, asked again, keeps its asker.
void AskQuestion(PendingStrings& pending, std::u16string_view question, std::u16string_view sender);
void ForgetQuestion(PendingStrings& pending) noexcept;

// A reveal counts only while a question is pending and only from whoever asked it.
bool MayReveal(const PendingStrings& pending, std::u16string_view sender) noexcept;

// Waits as if typing, sends the entry's answer in lower case, and forgets the question.
void SendKnownAnswer(RecogniserContext& context, std::u16string_view question, std::size_t entry) noexcept;

// Learns the pending question with `answer`, running `betweenSteps` between the list and the
// file, prints in red why the pair was not kept (if it was not), then clears both pending strings.
void LearnPending(RecogniserContext& context, std::u16string_view answer,
                  const std::function<void()>& betweenSteps = {}) noexcept;

}  // namespace quizzle
