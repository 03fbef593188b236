#pragma once
// The steps every recogniser is made of: a question now pending, a known question answered after
// the typing delay, a revealed answer learned. A chat event never fails towards the host, so
// these pass over what fails inside them: each step runs Guarded (platform/failure.h), and
// the next one runs whatever it gave.
#include <cstddef>
#include <functional>
#include <string_view>

#include "trivia/bot_object.h"
#include "trivia/recognise/pending_strings.h"
#include "trivia/recognise/recogniser_context.h"

namespace quizzle {

void PrintRed(BotObject& bot, std::u16string_view text) noexcept;

// The question now waits for its answer; only `sender` may reveal it. Repeating the pending
// question changes nothing.
void AskQuestion(PendingStrings& pending, std::u16string_view question, std::u16string_view sender);
void ForgetQuestion(PendingStrings& pending) noexcept;
// A reveal counts only while a question is pending and only from whoever asked it.
bool MayReveal(const PendingStrings& pending, std::u16string_view sender) noexcept;

// Waits as if typing, sends answer `entry` in lower case, and forgets the question.
void SendKnownAnswer(const RecogniserContext& context, std::u16string_view question, std::size_t entry) noexcept;

// A question asked in channel talk: now pending; when known, answered six times in ten (the
// other four let it pass, as a player sometimes would) and forgotten either way. True when known.
bool AnswerTalkQuestion(const RecogniserContext& context, std::u16string_view question, std::u16string_view sender);

// Learns the pending question with `answer`, running `betweenSteps` between the list and the
// file, then clears both pending strings. A pair that is not kept is told in red.
void LearnPending(const RecogniserContext& context, std::u16string_view answer,
                  const std::function<void()>& betweenSteps = {}) noexcept;

}  // namespace quizzle
