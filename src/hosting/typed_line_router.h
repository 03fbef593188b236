#pragma once
// Where a typed line goes: first to each plug-in's MessageSend; a line none of them takes is one
// of the host's commands ("/word rest"), or else it is said in the channel ("//text" says
// "/text"), by the kit's one rule (typed_line_policy.h). Commands marked `atOnce` (/quit, /help) are answered without
// going to the plug-ins when the router answers at once, so they work while a plug-in is busy; a replay, which shows
// what the plug-ins made of every line, offers them too.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hosting/host_side.h"
#include "hosting/plugin_host.h"

namespace quizzle::hosting {

struct HostCommand {
  std::string word;       // with its slash: "/menu"
  std::string arguments;  // for the help text: "ENTRY", or empty
  std::string help;
  std::function<void(std::string_view rest)> run;  // `rest`: the text after the first blank
  bool atOnce = false;
};

class TypedLineRouter {
 public:
  using Say = std::function<void(std::string_view text)>;
  // `say`: the host says a line in the channel. `side` gets the router's notices.
  TypedLineRouter(PluginHost& plugins, HostSide& side, Say say, bool answerAtOnce)
      : plugins_(plugins), side_(side), say_(std::move(say)), answerAtOnce_(answerAtOnce) {}

  // The host's commands, in the order /help lists them.
  void SetCommands(std::vector<HostCommand> commands) { commands_ = std::move(commands); }
  const std::vector<HostCommand>& Commands() const { return commands_; }
  // The kit's own commands, for the table:
  HostCommand MenuCommand();     // /menu ENTRY clicks it; /menu alone lists the entries
  HostCommand ProfileCommand();  // /profile NAME switches; /profile alone shows the current one
  HostCommand HelpCommand();     // /help lists the table

  // `after` learns what the plug-ins made of the line, once it has been routed (not called for a
  // command answered at once).
  void Typed(std::string line, std::function<void(PluginSet::Offer)> after = {});
  // MenuClicked on the plug-ins that added `entry`, or a notice that none did.
  void ClickMenu(std::string entry);

 private:
  const HostCommand* Find(std::string_view word) const;
  void Route(std::string_view line, PluginSet::Offer offer);

  PluginHost& plugins_;
  HostSide& side_;
  Say say_;
  bool answerAtOnce_;
  std::vector<HostCommand> commands_;
};

}  // namespace quizzle::hosting
