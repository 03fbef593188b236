/*
 * Keeps the chosen server and channel pairs in the order they were added, and turns them to and
 * from one comma-separated setting. Adding, removing and looking up share one search, so the same
 * comparison decides what counts as a duplicate everywhere. Reading a setting goes through Add as
 * well, which drops repeated names.
 */
#include "weechat/channel_choice.h"

#include <algorithm>

#include "hosting/irc_line.h"

namespace quizzle::weechat {
namespace {

constexpr std::string_view ChannelTypes = "#&+!";

template <typename Channels>
auto Find(Channels& channels, std::string_view server, std::string_view channel) {
  return std::find_if(channels.begin(), channels.end(),
                      [&](const ChosenChannel& chosen) { return IsSameChannel(chosen, server, channel); });
}

}  // namespace

bool IsSameChannel(const ChosenChannel& chosen, std::string_view server, std::string_view channel) {
  return chosen.server == server && hosting::SameIrcName(chosen.channel, channel);
}

bool IsChannelName(std::string_view name) {
  // A type character alone, as in "#", is no channel; the bell character (7) is refused along with
  // blank and comma.
  return name.size() > 1 && ChannelTypes.find(name.front()) != std::string_view::npos &&
         name.find_first_of(", \x07") == std::string_view::npos;
}

std::optional<ChosenChannel> ReadChannelName(std::string_view name, std::string_view currentServer) {
  if (IsChannelName(name)) {
    if (currentServer.empty()) return std::nullopt;
    return ChosenChannel{std::string(currentServer), std::string(name)};
  }
  // Server names may hold dots themselves; the channel starts at the first ".#" (or other type).
  for (std::size_t dot = name.find('.'); dot != std::string_view::npos; dot = name.find('.', dot + 1)) {
    const std::string_view channel = name.substr(dot + 1);
    // For "irc.example.#quiz" the dot at 3 leaves "example.#quiz", which is no channel; the dot at
    // 11 leaves "#quiz", so the server is "irc.example". A leading dot would give an empty server
    // name and is passed over.
    if (dot > 0 && IsChannelName(channel)) return ChosenChannel{std::string(name.substr(0, dot)), std::string(channel)};
  }
  return std::nullopt;
}

ChannelChoice ChannelChoice::FromSetting(std::string_view setting) {
  ChannelChoice choice;
  while (!setting.empty()) {
    const std::size_t comma = std::min(setting.find(','), setting.size());
    // With no current server given, a bare "#quiz" in the setting is left out.
    if (const auto channel = ReadChannelName(setting.substr(0, comma), {})) choice.Add(*channel);
    // The last name has no comma after it, so the cut is held to what remains; removing more than
    // that would be undefined.
    setting.remove_prefix(std::min(comma + 1, setting.size()));
  }
  return choice;
}

std::string ChannelChoice::Setting() const {
  std::string setting;
  for (const ChosenChannel& channel : channels_) setting += (setting.empty() ? "" : ",") + channel.FullName();
  return setting;
}

bool ChannelChoice::Add(const ChosenChannel& channel) {
  if (Find(channels_, channel.server, channel.channel) != channels_.end()) return false;
  channels_.push_back(channel);
  return true;
}

bool ChannelChoice::Remove(const ChosenChannel& channel) {
  const auto found = Find(channels_, channel.server, channel.channel);
  if (found == channels_.end()) return false;
  channels_.erase(found);
  return true;
}

bool ChannelChoice::Contains(std::string_view server, std::string_view channel) const {
  return Find(channels_, server, channel) != channels_.end();
}

}  // namespace quizzle::weechat
