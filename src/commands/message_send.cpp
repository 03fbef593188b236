/*
 * Looks up the first word of a typed line in a fixed table and runs the matching function with the
 * remaining text.
 */
#include "commands/message_send.h"

#include <array>

#include "commands/command_line.h"
#include "commands/typed_commands.h"
#include "platform/lower_case.h"

namespace quizzle {
namespace {

struct Command {
  std::u16string_view word;
  void (*run)(std::u16string_view rest, CommandTarget& target);
};

constexpr std::array<Command, 4> Commands{{
    {u"/loadanswer", LoadAnswerCommand},
    {u"/times", TimesCommand},
    {u"/stopanswer", StopAnswerCommand},
    {u"/triviabot", TriviaBotCommand},
}};

}  // namespace

bool MessageSend(std::u16string_view Message, CommandTarget& target) {
  const CommandLine line = SplitCommandLine(Message);
  for (const Command& command : Commands) {
    // Case is ignored but the whole word must match: "/TIMES 1" runs TimesCommand, "/timesheet" is
    // no command.
    if (platform::EqualsIgnoringCase(line.word, command.word)) {
      command.run(line.rest, target);
      return true;
    }
  }
  return false;
}

}  // namespace quizzle
