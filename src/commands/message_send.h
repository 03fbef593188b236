#pragma once
#include <string_view>

#include "commands/command_target.h"

namespace quizzle {

// True when the typed line was one of the plug-in's commands and has been carried out, False
// for any other line. A failing step throws quizzle::Failure with the earlier steps done.
bool MessageSend(std::u16string_view Message, CommandTarget& target);

}  // namespace quizzle
