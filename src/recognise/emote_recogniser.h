#pragma once
#include <string_view>

#include "recognise/recogniser_context.h"

namespace quizzle {

// One emote. Never throws: failing steps are passed over.
void HandleEmote(std::u16string_view message, std::u16string_view sender, RecogniserContext& context);

}  // namespace quizzle
