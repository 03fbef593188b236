/*
 * Recognises the commands that choose an answer file and builds the loading one; both directions
 * share LoadWord, so a line built here is recognised again.
 */
#include "hosting/answer_file_choice.h"

#include "platform/ascii_text.h"

namespace quizzle::hosting {
namespace {

constexpr std::string_view LoadWord = "/loadanswer";

}  // namespace

std::optional<std::string> AnswerFileChosenBy(std::string_view line) {
  const auto blank = line.find(' ');
  // Without a blank, `blank` is npos and the whole line is the word.
  const std::string_view word = line.substr(0, blank);
  if (platform::EqualsIgnoringAsciiCase(word, "/stopanswer")) return std::string();
  if (platform::EqualsIgnoringAsciiCase(word, LoadWord) && blank != std::string_view::npos)
    return std::string(line.substr(blank + 1));
  return std::nullopt;
}

std::string LoadAnswerLine(std::string_view file) { return std::string(LoadWord) + " " + std::string(file); }

}  // namespace quizzle::hosting
