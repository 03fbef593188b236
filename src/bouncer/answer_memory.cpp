/*
 * Recognises the typed lines that choose or drop an answer file, by their first word.
 */
#include "bouncer/answer_memory.h"

#include "platform/ascii_text.h"

namespace quizzle::bouncer {

std::optional<std::string> AnswerFileChosenBy(std::string_view line) {
  const auto blank = line.find(' ');
  const std::string_view word = line.substr(0, blank);
  if (platform::EqualsIgnoringAsciiCase(word, "/stopanswer")) return std::string();
  // Without a blank, npos + 1 would wrap to 0 and return the whole line.
  if (platform::EqualsIgnoringAsciiCase(word, "/loadanswer") && blank != std::string_view::npos)
    return std::string(line.substr(blank + 1));
  return std::nullopt;
}

}  // namespace quizzle::bouncer
