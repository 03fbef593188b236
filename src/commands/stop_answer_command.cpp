/*
 * Erases the answer list and clears IsLoaded; the timings and trivia bots keep their values.
 */
#include "chat/colours.h"
#include "commands/typed_commands.h"

namespace quizzle {

void StopAnswerCommand(std::u16string_view /*ignored*/, CommandTarget& target) {
  target.answers.EraseList();
  target.IsLoaded = false;
  target.bot.addchat(colour::Green, u"Quizzle Unloaded");
}

}  // namespace quizzle
