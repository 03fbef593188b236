/*
 * Narrows a raw server line down to a chat event, giving up at the first test that fails: a
 * PRIVMSG, sent to a channel, by another nick, that converts to talk or an emote. Formatting is
 * stripped last, from the event's message alone, unless the caller keeps it.
 */
#include "weechat/incoming_line.h"

#include "hosting/chat_event_ids.h"
#include "platform/irc_formatting.h"
#include "hosting/irc_line.h"
#include "weechat/channel_choice.h"

namespace quizzle::weechat {

std::optional<hosting::ChatEvent> ChannelEventOf(std::string_view rawLine, std::string_view ourNick,
                                                 bool keepFormatting) {
  const auto message = hosting::ParseIrcLine(rawLine);
  if (!message || message->command != "PRIVMSG" || message->params.empty()) return std::nullopt;
  if (!IsChannelName(message->params[0]) || hosting::SameIrcName(message->Nick(), ourNick)) return std::nullopt;
  auto event = hosting::ToChatEvent(*message, ourNick, message->params[0]);
  if (!event || (event->eventId != hosting::event_id::Talk && event->eventId != hosting::event_id::Emote))
    return std::nullopt;
  if (!keepFormatting) event->message = platform::StripIrcFormatting(event->message);
  return event;
}

}  // namespace quizzle::weechat
