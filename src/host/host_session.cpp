/*
 * Routes typed lines and chat events between the plug-ins, the channel and the display. A typed
 * line that no plug-in takes is either said in the channel or looked up in the command table,
 * whose member pointers lead to the private handlers. /quit only sets a flag, so the caller has to
 * ask QuitRequested() after each line.
 */
#include "host/host_session.h"

#include <algorithm>

#include "host/irc_formatting.h"

namespace quizzle::chathost {
// The span refers to a static table and stays valid after the call; Typed() and Help() both read
// it, so a new row serves both.
std::span<const HostSession::Command> HostSession::Commands() {
  static constexpr Command Table[] = {
    {"/menu", "ENTRY", "click a plug-in's menu entry (without ENTRY: list them)", &HostSession::Menu},
    {"/profile", "NAME", "switch to the profile NAME (without NAME: show the current one)", &HostSession::Profile},
    {"/me", "TEXT", "emote TEXT in the channel", &HostSession::Emote},
    {"/quit", "", "leave chathost", &HostSession::Quit},
    {"/help", "", "show this list", &HostSession::Help},
  };
  return Table;
}

void HostSession::Typed(std::string_view line) {
  const PluginSet::Offer offer = plugins_.OfferTypedLine(line);
  if (offer == PluginSet::Offer::Taken) return;
  // Drops one slash, so "//quit" is said as "/quit". This must precede the command lookup, which
  // would report the line as unknown.
  if (line.starts_with("//")) return SayInChannel(channel_, display_, line.substr(1), false);
  if (!line.starts_with('/')) return SayInChannel(channel_, display_, line, false);

  const auto blank = line.find(' ');
  const std::string_view word = line.substr(0, blank);
  // Without the test for npos, adding 1 would wrap to 0 and "/quit" would be passed whole as its
  // own argument.
  const std::string_view rest = blank == std::string_view::npos ? std::string_view{} : line.substr(blank + 1);
  const auto commands = Commands();
  // The comparison is exact, so "/ME" is not found.
  const auto command = std::find_if(commands.begin(), commands.end(), [&](const Command& c) { return c.word == word; });
  if (command == commands.end()) {
    // A plug-in's own command that failed: its error is already shown, and says more.
    if (offer == PluginSet::Offer::Failed) return;
    return display_.Notice("Unknown command " + std::string(word) + "; /help lists the commands, // sends a line starting with /");
  }
  (this->*command->run)(rest);
}

// Works on its own copy of the event. Display and plug-ins get the same text, and the line is
// shown before any plug-in reacts to it.
void HostSession::Received(ReceivedEvent event) {
  if (!keepFormatting_) event.message = StripIrcFormatting(event.message);
  display_.Incoming({event.eventId, event.username, event.message});
  plugins_.Receive(event);
}

void HostSession::Menu(std::string_view entry) {
  if (entry.empty()) {
    std::string list;
    for (const std::string& name : plugins_.MenuEntries()) list += (list.empty() ? "" : ", ") + name;
    return display_.Notice(list.empty() ? "No plug-in has a menu entry" : "Menu entries: " + list);
  }
  ClickMenu(entry);
}

void HostSession::ClickMenu(std::string_view entry) {
  if (!plugins_.ClickMenu(entry)) display_.Notice("No plug-in has the menu entry " + std::string(entry));
}

void HostSession::Profile(std::string_view name) {
  if (name.empty()) return display_.Notice("Current profile: " + plugins_.CurrentProfile());
  SwitchProfile(name);
}

void HostSession::Emote(std::string_view text) { SayInChannel(channel_, display_, text, true); }

void HostSession::Quit(std::string_view) { quitRequested_ = true; }

void HostSession::Help(std::string_view) {
  for (const Command& command : Commands()) {
    std::string usage(command.word);
    if (!command.arguments.empty()) usage += " " + std::string(command.arguments);
    display_.Notice(usage + ": " + std::string(command.help));
  }
}

}  // namespace quizzle::chathost
