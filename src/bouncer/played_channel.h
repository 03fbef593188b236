#pragma once
// One channel the module plays in. Its plug-in objects are its own, on an apartment of its own:
// a question asked here is answered and learned only from this channel's lines, and a plug-in
// typing here never holds up another channel. What they do comes back through the module's
// loop and goes to the module's ChannelOutput, which learns the channel it came from.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosting/host_loop.h"
#include "hosting/host_side.h"
#include "hosting/plugin_folders.h"
#include "hosting/plugin_host.h"
#include "hosting/typed_line_router.h"

namespace quizzle::bouncer {

// What the module does with a channel's effects, on ZNC's thread.
class ChannelOutput {
 public:
  virtual ~ChannelOutput() = default;
  // A plug-in's Send: the user's own line in the channel.
  virtual void Say(const std::string& channel, std::string_view text) = 0;
  // A line from *quizzle about the channel: a plug-in's chat line (`colour`), or the kit's.
  virtual void Tell(const std::string& channel, std::string_view line, std::optional<std::int32_t> colour = {}) = 0;
  // The plug-ins took "/loadanswer FILE" (`file`) or "/stopanswer" (empty).
  virtual void AnswersChosen(const std::string& channel, const std::string& file) = 0;
};

class PlayedChannel final : private hosting::HostSide {
 public:
  // Creates and starts the plug-ins (`progIds`, profile `profile`); their files in `folders`.
  PlayedChannel(std::string name, ChannelOutput& output, hosting::HostLoop& loop, hosting::PluginFolders folders,
                const std::vector<std::string>& progIds, const std::string& profile);
  PlayedChannel(const PlayedChannel&) = delete;
  PlayedChannel& operator=(const PlayedChannel&) = delete;

  const std::string& Name() const { return name_; }
  hosting::PluginHost& Plugins() { return plugins_; }
  hosting::TypedLineRouter& Router() { return router_; }

  // A line typed to *quizzle for this channel: plug-ins first, then /menu, /profile, /help.
  void Typed(std::string line, std::function<void(hosting::PluginSet::Offer)> after = {});
  // A line typed in the channel: `then` learns what the plug-ins made of it.
  void OfferTypedLine(std::string line, std::function<void(hosting::PluginSet::Offer)> then);

 private:
  // Tells the output when the plug-ins took a line that chooses the answers.
  void Noted(std::string_view line, hosting::PluginSet::Offer offer);

  void PluginInfo(std::string_view line) override { output_.Tell(name_, line); }
  void PluginMenuEntry(std::string_view) override {}
  void PluginChat(std::int32_t colour, std::string_view text) override { output_.Tell(name_, text, colour); }
  void PluginSend(std::string_view text) override { output_.Say(name_, text); }
  void ProfileLock(std::string_view pluginName, bool locked) override;
  void Verdict(bool) override {}
  void Error(std::string_view operation, std::int32_t number, std::string_view description) override;
  void Notice(std::string_view text) override { output_.Tell(name_, text); }

  std::string name_;
  ChannelOutput& output_;
  hosting::PluginHost plugins_;
  hosting::TypedLineRouter router_;
};

}  // namespace quizzle::bouncer
