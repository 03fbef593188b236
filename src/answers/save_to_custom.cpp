#include "answers/save_to_custom.h"

#include <string>

#include "answers/trivia_folder.h"
#include "platform/text_file.h"

namespace Timer {
namespace {

// True when the reader would not give the line back as one field as it stands.
bool NeedsQuotes(std::u16string_view line) {
  return line.starts_with(u' ') || line.find_first_of(u",\r\n") != std::u16string_view::npos;
}

}  // namespace

void SaveToCustom(const std::filesystem::path& triviaFolder, std::u16string_view question,
                  std::u16string_view answer) {
  std::u16string pair;
  pair.reserve(question.size() + answer.size() + 5);
  pair.append(question).append(u"|").append(answer);
  // Quotes protect commas and leading blanks on reading; a pair holding a double quote of its
  // own cannot be protected that way (the field would end at it), so it is written as it is.
  std::u16string line;
  if (pair.find(u'"') == std::u16string::npos && NeedsQuotes(pair)) {
    line.append(u"\"").append(pair).append(u"\"");
  } else {
    line = std::move(pair);
  }
  line.append(u"\r\n");
  // One append of the whole line, so two writers never interleave inside it.
  quizzle::platform::AppendText(quizzle::TriviaFile(triviaFolder, quizzle::CustomFileName), line);
}

}  // namespace Timer
