#pragma once
// The channels where the plug-ins play. WeeChat names an IRC channel's buffer "SERVER.#CHANNEL";
// the choice is remembered as one setting, those names separated by commas.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quizzle::weechat {

// Starts with a channel type character ("#", "&", "+", "!") and holds no blank or comma.
bool IsChannelName(std::string_view name);

struct ChosenChannel {
  std::string server;
  std::string channel;
  std::string FullName() const { return server + "." + channel; }
};

// Server names are WeeChat's own and compare exactly; channel names as IRC compares them.
bool IsSameChannel(const ChosenChannel& chosen, std::string_view server, std::string_view channel);

// "SERVER.#CHANNEL", or "#CHANNEL" on `currentServer`; nothing when it names no channel (or no
// server is given either way).
std::optional<ChosenChannel> ReadChannelName(std::string_view name, std::string_view currentServer);

class ChannelChoice {
 public:
  // Names that are not channels are left out.
  static ChannelChoice FromSetting(std::string_view setting);
  std::string Setting() const;

  // False when the channel was chosen already (or was not, for Remove).
  bool Add(const ChosenChannel& channel);
  bool Remove(const ChosenChannel& channel);
  bool Contains(std::string_view server, std::string_view channel) const;
  const std::vector<ChosenChannel>& All() const { return channels_; }

 private:
  std::vector<ChosenChannel> channels_;
};

}  // namespace quizzle::weechat
