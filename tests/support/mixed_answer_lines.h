#pragma once
// Answer file text of every shape the format allows, many megabytes of it when asked: questions
// in either case, quoted fields with commas, a quote left open to the line end, text after a
// closing quote, leading blanks, several fields on a line, empty lines (some at the start), every
// kind of line end, and letters outside ASCII in the file's encoding. What a load in parts must
// give is what the field reader gives when it reads the same text as one piece.
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_file.h"
#include "trivia/answers/answer_field_reader.h"
#include "trivia/answers/answer_list.h"

namespace quizzle::testing {

inline std::string MixedAnswerLines(std::size_t bytes, platform::TextEncoding encoding, std::uint32_t seed) {
  const bool utf8 = encoding == platform::TextEncoding::Utf8;
  const std::string accented = utf8 ? "caf\xC3\xA9 \xE2\x82\xAC" : "caf\xE9 \x80";
  static constexpr std::string_view LineEnds[] = {"\r\n", "\r\n", "\n", "\r"};
  std::mt19937 random(seed);
  std::string text = "\r\n\r\n";
  for (std::size_t line = 0; text.size() < bytes; ++line) {
    const std::string n = std::to_string(line % 5000);  // questions repeat, in either case
    switch (random() % 8) {
      case 0: text += "Question " + n + "|Answer " + n; break;
      case 1: text += "QUESTION " + n + "|answer, and more"; break;
      case 2: text += "\"Quoted " + n + ", with a comma|yes\""; break;
      case 3: text += "\"Open quote " + n + "|runs to the end, past commas"; break;
      case 4: text += "\"Closed " + n + "|x\" dropped text,   next " + n + "|y"; break;
      case 5: text += "   " + accented + " " + n + "|" + accented; break;
      case 6: text += "no bar " + n; break;
      case 7: break;  // an empty line
    }
    text += LineEnds[random() % std::size(LineEnds)];
  }
  return text;
}

// The list as the field reader fills it from `text` in one piece, one entry at a time.
inline AnswerList ListReadOneByOne(platform::TextEncoding encoding, std::string_view text) {
  AnswerList list;
  list.ResetList();
  AnswerFieldReader reader([&](std::string_view field) { list.AppendDecodedEntry(encoding, field); });
  reader.Feed(text);
  reader.Finish();
  return list;
}

}  // namespace quizzle::testing
