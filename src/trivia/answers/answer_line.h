#pragma once
// The line that holds one question|answer pair in an answer file, as Custom.dat's writer and
// quizzle-import write it: the pair as it is, or inside double quotes when commas or leading
// blanks would otherwise cut it, and only when the reader gives that line back as the same pair.
#include <string>
#include <string_view>

namespace quizzle {

struct AnswerLine {
  std::u16string text;    // with its CR LF; empty when no line reads back whole
  std::u16string whyNot;  // when `text` is empty: why, as a sentence for the user
};

AnswerLine AnswerLineFor(std::u16string_view question, std::u16string_view answer);

}  // namespace quizzle
