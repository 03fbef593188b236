#pragma once
// Identifiers of the chat events the host hands to MessageReceive. Talk and emote are fixed by
// what plug-ins of this kind expect; the others are the host's own.
#include <cstdint>

namespace quizzle::hosting::event_id {
inline constexpr std::int32_t Join = 2;           // Username joined; Message: the channel
inline constexpr std::int32_t Leave = 3;          // Username left the channel; Message: the reason
inline constexpr std::int32_t Whisper = 4;        // a private message to us
inline constexpr std::int32_t Talk = 5;           // a line said in the channel
inline constexpr std::int32_t Notice = 6;         // a notice to the channel or to us
inline constexpr std::int32_t Quit = 7;           // Username left the server; Message: the reason
inline constexpr std::int32_t NickChange = 8;     // Username is now called Message
inline constexpr std::int32_t Topic = 9;          // Username set the topic to Message
inline constexpr std::int32_t Kick = 10;          // Username was removed; Message: the reason
inline constexpr std::int32_t Emote = 23;         // an action ("/me") in the channel
inline constexpr std::int32_t PrivateEmote = 24;  // an action sent privately to us
}  // namespace quizzle::hosting::event_id
