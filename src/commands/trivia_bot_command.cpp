/*
 * Builds a new bot list from the typed names, saves it, puts it in use and echoes it, with
 * "anyone" standing for an empty list.
 */
#include <string>

#include "chat/colours.h"
#include "commands/typed_commands.h"

namespace quizzle {

void TriviaBotCommand(std::u16string_view commaSeparatedNames, CommandTarget& target) {
  const TrustedBots bots(commaSeparatedNames);
  bots.Save();  // a refused save changes nothing here
  target.triviaBots = bots;
  const std::u16string shown = bots.IsEmpty() ? u"anyone" : bots.SettingText();
  target.bot.addchat(colour::Green, u"Quizzle Trivia Bots: " + shown);
}

}  // namespace quizzle
