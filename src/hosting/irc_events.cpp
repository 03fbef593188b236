/*
 * Sorts a parsed server line into a chat event, or into nothing. ToChatEvent compares the first
 * parameter with the channel and our nick, then picks the event by command, leaving PRIVMSG to
 * FromPrivmsg, which tells speech from emotes. Param gives both an empty text for a parameter the
 * line lacks.
 */
#include "hosting/irc_events.h"

#include "hosting/chat_event_ids.h"
#include "platform/ascii_text.h"

namespace quizzle::hosting {
namespace {

// The literal is split because a hex escape takes in the hex digits that follow it, so the A and C
// of ACTION would become part of \x01.
constexpr std::string_view ActionStart = "\x01"
                                         "ACTION ";

std::string_view Param(const IrcMessage& message, std::size_t index) {
  return index < message.params.size() ? std::string_view(message.params[index]) : std::string_view{};
}

std::optional<ChatEvent> FromPrivmsg(const IrcMessage& message, std::string_view target, bool toChannel) {
  std::string_view text = Param(message, 1);
  std::int32_t id = toChannel ? event_id::Talk : event_id::Whisper;
  if (text.starts_with('\x01')) {
    if (!text.starts_with(ActionStart)) return std::nullopt;
    text.remove_prefix(ActionStart.size());
    // The closing marker is optional: \x01ACTION waves gives the text waves with or without it.
    if (text.ends_with('\x01')) text.remove_suffix(1);
    id = toChannel ? event_id::Emote : event_id::PrivateEmote;
  }
  return ChatEvent{id, std::string(message.Nick()), std::string(text), std::string(target)};
}

}  // namespace

std::optional<ChatEvent> ToChatEvent(const IrcMessage& message, std::string_view ourNick, std::string_view channel) {
  const std::string_view command = message.command;
  const std::string_view first = Param(message, 0);
  const std::string nick(message.Nick());
  const bool aboutChannel = SameIrcName(first, channel);
  const auto event = [&](std::int32_t id, std::string_view user, std::string_view text) {
    return ChatEvent{id, std::string(user), std::string(text), std::string(first)};
  };

  if (command == "PRIVMSG" && message.params.size() >= 2 && (aboutChannel || SameIrcName(first, ourNick)))
    return FromPrivmsg(message, first, aboutChannel);
  if (command == "NOTICE" && (aboutChannel || SameIrcName(first, ourNick)) && !nick.empty())
    return event(event_id::Notice, nick, Param(message, 1));
  if (command == "JOIN" && aboutChannel) return event(event_id::Join, nick, first);
  if (command == "PART" && aboutChannel) return event(event_id::Leave, nick, Param(message, 1));
  // The user of this event is the one kicked, from the second parameter; the nick in the prefix,
  // who did it, is not passed on.
  if (command == "KICK" && aboutChannel) return event(event_id::Kick, Param(message, 1), Param(message, 2));
  if (command == "TOPIC" && aboutChannel) return event(event_id::Topic, nick, Param(message, 1));
  // QUIT and NICK name no channel. Their first parameter, the reason or the new nick, becomes the
  // text, and the caller's channel is filled in as the target.
  if (command == "QUIT") return ChatEvent{event_id::Quit, nick, std::string(first), std::string(channel)};
  if (command == "NICK") return ChatEvent{event_id::NickChange, nick, std::string(first), std::string(channel)};
  return std::nullopt;
}

}  // namespace quizzle::hosting
