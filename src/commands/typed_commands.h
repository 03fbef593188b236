#pragma once
// The plug-in's typed commands; each gets the text after the command word.
#include <string_view>

#include "commands/command_target.h"

namespace quizzle {

void LoadAnswerCommand(std::u16string_view fileName, CommandTarget& target);
void TimesCommand(std::u16string_view numbers, CommandTarget& target);
void StopAnswerCommand(std::u16string_view ignored, CommandTarget& target);
void TriviaBotCommand(std::u16string_view commaSeparatedNames, CommandTarget& target);

}  // namespace quizzle
