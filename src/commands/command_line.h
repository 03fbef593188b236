#pragma once
// A typed line as the command word (before the first blank) and the rest (after it).
#include <string_view>

namespace quizzle {

struct CommandLine {
  std::u16string_view word;
  std::u16string_view rest;  // empty when the line has no blank
};

// Only the space character separates: a tab belongs to the word.
CommandLine SplitCommandLine(std::u16string_view line) noexcept;

}  // namespace quizzle
