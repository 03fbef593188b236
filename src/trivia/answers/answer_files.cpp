#include "trivia/answers/answer_files.h"

#include <algorithm>
#include <string>

#include "trivia/answers/answer_field_reader.h"
#include "platform/failure.h"
#include "platform/text_file.h"
#include "platform/utf16.h"

namespace quizzle {

std::filesystem::path TriviaFolder(const std::filesystem::path& moduleFile) {
  return moduleFile.parent_path() / "Trivia";
}

std::filesystem::path SharedTriviaFolder(const std::filesystem::path& moduleFile) {
  const std::filesystem::path beside = TriviaFolder(moduleFile);
  std::error_code error;
  if (std::filesystem::is_directory(beside, error)) return beside;
  return (moduleFile.parent_path() / "../../share/quizzle/Trivia").lexically_normal();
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

std::filesystem::path AnswerFileFolder(const std::filesystem::path& own, const std::filesystem::path& shared,
                                       std::u16string_view name) {
  if (shared.empty()) return own;
  const std::filesystem::path typed = TriviaFile({}, name).relative_path();
  const bool climbs =
      std::any_of(typed.begin(), typed.end(), [](const std::filesystem::path& step) { return step == ".."; });
  // An absolute name needs no check: joined as text, it names a file inside the folder.
  if (climbs) {
    throw Failure(ErrorNumber::BadFileName,
                  "\"" + platform::ToUtf8(name) + "\" names a file outside the Trivia folder");
  }
  // A file in neither folder is reported missing from the one the user keeps.
  std::error_code missing;
  if (name == CustomFileName || std::filesystem::exists(TriviaFile(own, name), missing) ||
      !std::filesystem::exists(TriviaFile(shared, name), missing)) {
    return own;
  }
  return shared;
}

void LoadAnswerFile(AnswerList& list, const std::filesystem::path& triviaFolder, std::u16string_view name) {
  const std::filesystem::path file = TriviaFile(triviaFolder, name);
  const AnswerList::Bulk bulk(list);  // indexes what was read, even when reading fails midway
  // A file of n bytes decodes to at most n code units; separators make the estimate a little high.
  std::error_code unknownSize;
  const auto bytes = std::filesystem::file_size(file, unknownSize);
  if (!unknownSize) list.ReserveText(static_cast<std::size_t>(bytes));
  // One pass: fields are cut from the bytes, and each is decoded straight into the list. The
  // whole lines inside a block of a few megabytes are cut and decoded on a few threads at once;
  // the reader takes the block's ends, where a field runs on from the block before or into the
  // next.
  constexpr std::size_t BlockBytes = 8 << 20;
  platform::TextEncoding encoding = platform::TextEncoding::Windows1252;
  AnswerFieldReader reader([&](std::string_view field) { list.AppendDecodedEntry(encoding, field); });
  // A read failing midway throws out of here before Finish: the fields completed so far stay
  // in the list, the one cut short does not.
  platform::ReadTextFile(
      file,
      [&](platform::TextEncoding fileEncoding, std::string_view block) {
        encoding = fileEncoding;
        const std::size_t firstFeed = block.find('\n');
        const std::size_t lastFeed = block.rfind('\n');
        if (firstFeed == lastFeed) return reader.Feed(block);  // no whole line between them
        // A line feed ends every field, so after it the reader holds nothing.
        reader.Feed(block.substr(0, firstFeed + 1));
        list.AppendDecodedLines(encoding, block.substr(firstFeed + 1, lastFeed - firstFeed));
        reader.Feed(block.substr(lastFeed + 1));
      },
      BlockBytes);
  reader.Finish();
}

}  // namespace quizzle
