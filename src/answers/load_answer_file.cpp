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
  AnswerFieldReader reader([&list](std::u16string_view field) { list.AppendEntry(field); });
  // A read failing midway throws out of here before Finish: the fields completed so far stay
  // in the list, the one cut short does not.
  platform::ReadTextFile(file, [&reader](std::u16string_view piece) { reader.Feed(piece); });
  reader.Finish();
}

}  // namespace quizzle
