#include "hosting/typed_line_router.h"

#include <algorithm>

#include "hosting/typed_line_policy.h"

namespace quizzle::hosting {
namespace {

struct SplitCommand {
  std::string_view word;
  std::string_view rest;
};

SplitCommand Split(std::string_view line) {
  const auto blank = line.find(' ');
  if (blank == std::string_view::npos) return {line, {}};
  return {line.substr(0, blank), line.substr(blank + 1)};
}

}  // namespace

HostCommand TypedLineRouter::MenuCommand() {
  return {"/menu", "ENTRY", "click a plug-in's menu entry (without ENTRY: list them)", [this](std::string_view entry) {
            if (!entry.empty()) return ClickMenu(std::string(entry));
            plugins_.ListMenuEntries([this](const std::vector<std::string>& entries) {
              std::string list;
              for (const std::string& name : entries) list += (list.empty() ? "" : ", ") + name;
              side_.Notice(list.empty() ? "No plug-in has a menu entry" : "Menu entries: " + list);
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
  return {"/help", "", "show this list",
          [this](std::string_view) {
            for (const HostCommand& command : commands_)
              side_.Notice(command.word + (command.arguments.empty() ? "" : " " + command.arguments) + ": " +
                           command.help);
          },
          /*atOnce*/ true};
}

const HostCommand* TypedLineRouter::Find(std::string_view word) const {
  const auto found = std::find_if(commands_.begin(), commands_.end(), [&](const HostCommand& c) { return c.word == word; });
  return found == commands_.end() ? nullptr : &*found;
}

void TypedLineRouter::Typed(std::string line, std::function<void(PluginSet::Offer)> after) {
  if (answerAtOnce_ && line.starts_with('/')) {
    const SplitCommand split = Split(line);
    if (const HostCommand* command = Find(split.word); command != nullptr && command->atOnce)
      return command->run(split.rest);
  }
  plugins_.OfferTypedLine(line, [this, line, after = std::move(after)](PluginSet::Offer offer) {
    Route(line, offer);
    if (after) after(offer);
  });
}

void TypedLineRouter::Route(std::string_view line, PluginSet::Offer offer) {
  const SplitCommand split = Split(line);
  const HostCommand* command = Find(split.word);
  switch (FateOfTypedLine(KindOfTypedLine(line, command != nullptr), offer)) {
    case TypedLineFate::Done:
      return;
    case TypedLineFate::Say:
      return say_(line.starts_with("//") ? line.substr(1) : line);
    case TypedLineFate::RunHostCommand:
      return command->run(split.rest);
    case TypedLineFate::Unknown:
      return side_.Notice("Unknown command " + std::string(split.word) +
                          "; /help lists the commands, // sends a line starting with /");
  }
}

void TypedLineRouter::ClickMenu(std::string entry) {
  plugins_.ClickMenu(entry, [this, entry](bool found) {
    if (!found) side_.Notice("No plug-in has the menu entry " + entry);
  });
}

}  // namespace quizzle::hosting
