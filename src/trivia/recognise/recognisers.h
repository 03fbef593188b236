#pragma once
// The trivia recognisers: reading the trivia bot's lines out of chat events, answering known
// questions, and taking revealed answers for learning. Channel talk ("Q #", "answer:",
// "Congratulations") and emotes ("(" and "$", "Well done.", "the answer(s):") share the
// context's pending question.
#include <string_view>

#include "trivia/recognise/recogniser_context.h"

namespace quizzle {

// One line said in the channel. Never throws: failing steps are passed over.
void HandleTalkLine(std::u16string_view message, std::u16string_view sender, const RecogniserContext& context);

// One emote. Never throws: failing steps are passed over.
void HandleEmote(std::u16string_view message, std::u16string_view sender, const RecogniserContext& context);

}  // namespace quizzle
