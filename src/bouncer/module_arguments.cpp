/*
 * Splits the module's argument line into channels and plug-ins and joins them again. Order is kept
 * within each list but not between them: "#a Foo #b" comes back as "#a #b Foo", which parses to
 * the same lists.
 */
#include "bouncer/module_arguments.h"

#include <algorithm>

#include "platform/ascii_text.h"

namespace quizzle::bouncer {

bool IsChannelName(std::string_view word) {
  // The empty test must come first, since front() needs a character.
  return !word.empty() && std::string_view("#&+!").find(word.front()) != std::string_view::npos;
}

std::string ModuleArguments::ToString() const {
  std::string text;
  for (const auto* list : {&channels, &plugins})
    for (const std::string& word : *list) text += (text.empty() ? "" : " ") + word;
  return text;
}

ModuleArguments ParseModuleArguments(std::string_view arguments) {
  ModuleArguments parsed;
  while (!arguments.empty()) {
    const auto start = arguments.find_first_not_of(" \t");
    // Only blanks are left.
    if (start == std::string_view::npos) break;
    arguments.remove_prefix(start);
    // The last word has no blank after it: npos becomes the remaining length, which remove_prefix
    // can take.
    const auto end = std::min(arguments.find_first_of(" \t"), arguments.size());
    const std::string word(arguments.substr(0, end));
    arguments.remove_prefix(end);
    auto& list = IsChannelName(word) ? parsed.channels : parsed.plugins;
    // An exact repeat is dropped, and the first occurrence keeps its place in the order.
    if (std::find(list.begin(), list.end(), word) == list.end()) list.push_back(word);
  }
  return parsed;
}

bool PlaysIn(const ModuleArguments& arguments, std::string_view channel) {
  return std::ranges::any_of(arguments.channels,
                             [&](const std::string& c) { return platform::EqualsIgnoringAsciiCase(c, channel); });
}

}  // namespace quizzle::bouncer
