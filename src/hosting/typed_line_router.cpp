/*
 * Typed answers an `atOnce` command by itself where that is allowed; otherwise it offers the line
 * to the plug-ins, and their answer reaches Route, which looks the first word up in the command
 * table and carries out the fate the policy returns. The functions that build commands change
 * nothing until their results are handed to SetCommands. Their lambdas and the plug-in callbacks
 * hold `this`, so the router must outlive them and stay at its address.
 */
#include "hosting/typed_line_router.h"

#include <algorithm>

#include "hosting/typed_line_policy.h"
#include "platform/text_cuts.h"

namespace quizzle::hosting {

HostCommand TypedLineRouter::MenuCommand() {
  return {"/menu", "ENTRY", "click a plug-in's menu entry (without ENTRY: list them)", [this](std::string_view entry) {
            if (!entry.empty()) return ClickMenu(std::string(entry));
            plugins_.ListMenuEntries([this](const std::vector<std::string>& entries) {
              side_.Notice(entries.empty() ? "No plug-in has a menu entry"
                                           : "Menu entries: " + platform::Joined(entries, ", "));
            });
          }};
}

HostCommand TypedLineRouter::ProfileCommand() {
  return {"/profile", "NAME", "switch to the profile NAME (without NAME: show the current one)",
          [this](std::string_view name) {
            if (name.empty()) return side_.Notice("Current profile: " + plugins_.CurrentProfile());
            plugins_.SwitchProfile(std::string(name));
          }};
}

HostCommand TypedLineRouter::HelpCommand() {
  return {
      "/help", "", "show this list",
      [this](std::string_view) {
        // Reads the table when /help runs, not when this entry is built, so commands set later are
        // listed too.
        for (const HostCommand& command : commands_)
          side_.Notice(command.word + (command.arguments.empty() ? "" : " " + command.arguments) + ": " + command.help);
      },
      /*atOnce*/ true};
}

const HostCommand* TypedLineRouter::Find(std::string_view word) const {
  const auto found =
      std::find_if(commands_.begin(), commands_.end(), [&](const HostCommand& c) { return c.word == word; });
  // Points into `commands_`, so the result is good only until SetCommands replaces the table.
  return found == commands_.end() ? nullptr : &*found;
}

void TypedLineRouter::Typed(std::string line, std::function<void(PluginSet::Offer)> after) {
  if (answerAtOnce_ && line.starts_with('/')) {
    const auto split = platform::SplitAtFirst(line, " ");
    if (const HostCommand* command = Find(split.before); command != nullptr && command->atOnce)
      return command->run(split.after.value_or(std::string_view{}));
  }
  // The callback keeps its own copy of the line, because Route cuts views from it after Typed may
  // have returned.
  plugins_.OfferTypedLine(line, [this, line, after = std::move(after)](PluginSet::Offer offer) {
    Route(line, offer);
    if (after) after(offer);
  });
}

void TypedLineRouter::Route(std::string_view line, PluginSet::Offer offer) {
  const auto split = platform::SplitAtFirst(line, " ");
  const HostCommand* command = Find(split.before);
  switch (FateOfTypedLine(KindOfTypedLine(line, command != nullptr), offer)) {
    case TypedLineFate::Done: return;
    case TypedLineFate::Say: return say_(line.starts_with("//") ? line.substr(1) : line);
    // `command` cannot be null here: this fate comes only from a kind that needed a successful
    // Find. "/menu Start quiz" runs /menu with "Start quiz".
    case TypedLineFate::RunHostCommand: return command->run(split.after.value_or(std::string_view{}));
    case TypedLineFate::Unknown:
      return side_.Notice("Unknown command " + std::string(split.before) +
                          "; /help lists the commands, // sends a line starting with /");
  }
}

void TypedLineRouter::ClickMenu(std::string entry) {
  plugins_.ClickMenu(entry, [this, entry](bool found) {
    if (!found) side_.Notice("No plug-in has the menu entry " + entry);
  });
}

}  // namespace quizzle::hosting
