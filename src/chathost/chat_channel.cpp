/*
 * Sends one message as one or more channel lines and echoes each only after it went; the first
 * line refused ends the loop with a notice, while earlier ones stay sent and shown.
 */
#include "chathost/chat_channel.h"

#include "hosting/outgoing_text.h"

namespace quizzle::chathost {

void SayInChannel(ChatChannel& channel, HostDisplay& display, std::string_view utf8, bool emote) {
  const std::string nick = channel.Nick();
  // Sanitising comes before splitting, so the line room is measured against the text that is
  // really sent.
  for (const std::string& line : hosting::SplitChatText(hosting::SanitiseChatText(utf8), channel.LineRoom(emote))) {
    if (!channel.SendLine(line, emote)) {
      display.Notice("Not in the channel: the line was not sent.");
      return;
    }
    display.OwnLine(nick, line, emote);
  }
}

}  // namespace quizzle::chathost
