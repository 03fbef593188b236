#include "hosting/answer_file_choice.h"

#include "platform/ascii_text.h"

namespace quizzle::hosting {

std::optional<std::string> AnswerFileChosenBy(std::string_view line) {
  const auto blank = line.find(' ');
  const std::string_view word = line.substr(0, blank);
  if (platform::EqualsIgnoringAsciiCase(word, "/stopanswer")) return std::string();
  if (platform::EqualsIgnoringAsciiCase(word, "/loadanswer") && blank != std::string_view::npos)
    return std::string(line.substr(blank + 1));
  return std::nullopt;
}

}  // namespace quizzle::hosting
