#include "answers/load_answer_file.h"

#include <string>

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
  // Fields are cut from the bytes, then each is decoded into one small buffer that stays in the
  // cache on its way into the list.
  platform::TextEncoding encoding = platform::TextEncoding::Windows1252;
  std::u16string field;
  AnswerFieldReader reader([&](std::string_view fieldBytes) {
    field.clear();
    platform::AppendDecoded(encoding, fieldBytes, field);
    list.AppendEntry(field);
  });
  // A read failing midway throws out of here before Finish: the fields completed so far stay
  // in the list, the one cut short does not.
  platform::ReadTextFile(file, [&](platform::TextEncoding fileEncoding, std::string_view block) {
    encoding = fileEncoding;
    reader.Feed(block);
  });
  reader.Finish();
}

}  // namespace quizzle
