/*
 * Cuts at the first space only, so any further spaces stay at the front of the rest.
 */
#include "commands/command_line.h"

namespace quizzle {

CommandLine SplitCommandLine(std::u16string_view line) noexcept {
  const auto blank = line.find(u' ');
  if (blank == std::u16string_view::npos) return {line, {}};
  return {line.substr(0, blank), line.substr(blank + 1)};
}

}  // namespace quizzle
