#include "answers/load_answer_file.h"

#include "answers/answer_field_reader.h"
#include "answers/trivia_folder.h"
#include "platform/text_file.h"

namespace quizzle {

void LoadAnswerFile(AnswerList& list, const std::filesystem::path& triviaFolder, std::u16string_view name) {
  const std::filesystem::path file = TriviaFile(triviaFolder, name);
  // A file of n bytes decodes to at most n code units; separators make the estimate a little high.
  std::error_code unknownSize;
  const auto bytes = std::filesystem::file_size(file, unknownSize);
  if (!unknownSize) list.ReserveText(static_cast<std::size_t>(bytes));
  // One pass: fields are cut from the bytes, and each is decoded straight into the list.
  platform::TextEncoding encoding = platform::TextEncoding::Windows1252;
  AnswerFieldReader reader([&](std::string_view field) { list.AppendDecodedEntry(encoding, field); });
  // A read failing midway throws out of here before Finish: the fields completed so far stay
  // in the list, the one cut short does not.
  platform::ReadTextFile(file, [&](platform::TextEncoding fileEncoding, std::string_view block) {
    encoding = fileEncoding;
    reader.Feed(block);
  });
  reader.Finish();
}

}  // namespace quizzle
