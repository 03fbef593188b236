#pragma once
// Channel talk in the trivia bots' dialects. A sender is read by the dialect whose question form
// it spoke last; the default dialect reads only the others.
#include <string_view>

#include "trivia/recognise/recogniser_context.h"

namespace quizzle {

// Reads one talk line that does not ask in the default "Q #" form. True when a bot dialect took
// it: a bot dialect's question, or any line of a sender that speaks one; the default dialect
// must then not read it. May throw; the talk recogniser passes failures over.
bool HandleBotTalk(std::u16string_view message, std::u16string_view sender, const RecogniserContext& context);

}  // namespace quizzle
