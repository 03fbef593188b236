#include "answers/answer_files.h"

#include <string>

#include "answers/answer_field_reader.h"
#include "platform/text_file.h"
#include "platform/utf16.h"

namespace quizzle {

std::filesystem::path TriviaFolder(const std::filesystem::path& moduleFile) {
  return moduleFile.parent_path() / "Trivia";
}

std::filesystem::path TriviaFile(const std::filesystem::path& triviaFolder, std::u16string_view name) {
  // Joined as text rather than with operator/, so a name typed with a leading '/' still names a
  // file inside the folder instead of replacing the whole path.
  // Through UTF-8 text, which every system's paths take without loss.
  const std::string utf8 = platform::ToUtf8(name);
  std::filesystem::path file = triviaFolder;
  file += std::filesystem::path::preferred_separator;
  file += std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
  return file;
}

void LoadAnswerFile(AnswerList& list, const std::filesystem::path& triviaFolder, std::u16string_view name) {
  const std::filesystem::path file = TriviaFile(triviaFolder, name);
  // A file of n bytes decodes to at most n code units; separators make the estimate a little high.
  std::error_code unknownSize;
  const auto bytes = std::filesystem::file_size(file, unknownSize);
  if (!unknownSize) list.ReserveText(static_cast<std::size_t>(bytes));
  AnswerFieldReader reader([&list](std::u16string_view field) { list.AppendEntry(field); });
  // A read failing midway throws out of here before Finish: the fields completed so far stay
  // in the list, the one cut short does not.
  platform::ReadTextFile(file, [&reader](std::u16string_view piece) { reader.Feed(piece); });
  reader.Finish();
}

void LearnPair(AnswerList& list, const std::filesystem::path& triviaFolder, std::u16string_view question,
               std::u16string_view answer, const std::function<void()>& betweenSteps) {
  // Learning happens inside a chat event, which must never fail: each step that cannot be
  // completed is passed over and the next one runs.
  try {
    std::u16string entry;
    entry.reserve(question.size() + 1 + answer.size());
    entry.append(question).append(u"|").append(answer);
    list.AppendEntry(entry);
  } catch (...) {
  }
  if (betweenSteps) {
    try {
      betweenSteps();
    } catch (...) {
    }
  }
  try {
    Timer::SaveToCustom(triviaFolder, question, answer);
  } catch (...) {
  }
}

}  // namespace quizzle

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
