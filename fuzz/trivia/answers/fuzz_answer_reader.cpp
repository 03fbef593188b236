// Feeds arbitrary bytes as an answer file's content through the file reader, the field reader
// and the answer list, and checks what must hold for every file.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "trivia/answers/answer_field_reader.h"
#include "trivia/answers/answer_files.h"
#include "trivia/answers/answer_list.h"
#include "platform/failure.h"
#include "platform/text_file.h"
#include "platform/utf16.h"

namespace {

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

using Fields = std::vector<std::string>;

// Splits `text` into pieces of 1 to 7 bytes, so pieces end at every kind of position.
Fields ReadInSmallPieces(std::string_view text) {
  Fields fields;
  quizzle::AnswerFieldReader reader([&fields](std::string_view field) { fields.emplace_back(field); });
  // The size runs 1, 2, ... 7 and then 1 again, and `at` advances by the old size before it
  // changes: 10 bytes are fed as pieces at 0, 1, 3 and 6. The last piece may be shorter, since
  // substr stops at the end of the text.
  for (std::size_t at = 0, size = 1; at < text.size(); at += size, size = size % 7 + 1) {
    reader.Feed(text.substr(at, size));
  }
  reader.Finish();
  return fields;
}

// The file the bytes are written to: a memory file, named through the process's descriptor folder.
int MemoryFile() {
  // Static, so one descriptor serves every input of the process and still holds the previous
  // input's bytes when the next one starts.
  static const int fd = [] {
    const int created = ::memfd_create("answers", 0);
    Require(created >= 0, "memfd_create");
    return created;
  }();
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const int fd = MemoryFile();
  // Emptying the file first matters when this input is shorter than the last one, whose tail would
  // otherwise remain. pwrite at offset 0 needs no seek.
  Require(::ftruncate(fd, 0) == 0 && ::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(size),
          "writing the memory file");
  const std::string name = std::to_string(fd);
  const std::filesystem::path folder = "/proc/self/fd";

  std::string text;  // the file's bytes after the mark
  // Keeps this starting value when no block arrives, so the encoding is compared with the mark
  // only when there is text.
  auto encoding = quizzle::platform::TextEncoding::Windows1252;
  Fields wholeFields;
  quizzle::AnswerFieldReader reader([&wholeFields](std::string_view field) { wholeFields.emplace_back(field); });
  quizzle::platform::ReadTextFile(folder / name,
                                  [&](quizzle::platform::TextEncoding blockEncoding, std::string_view block) {
                                    encoding = blockEncoding;
                                    text.append(block);
                                    reader.Feed(block);
                                  });
  // Hands over the last field, which no separator has ended; the comparisons below need it in
  // wholeFields.
  reader.Finish();

  const bool marked = bytes.starts_with("\xEF\xBB\xBF");
  Require(text.empty() || marked == (encoding == quizzle::platform::TextEncoding::Utf8),
          "the mark decides the encoding");
  Require(text == bytes.substr(marked ? 3 : 0), "the blocks are the file after the mark");
  if (!marked) {
    std::u16string decoded(bytes.size(), u'\0');
    quizzle::platform::DecodeWindows1252(bytes, decoded.data());
    Require(quizzle::platform::EncodeWindows1252(decoded) == bytes, "8-bit text encodes back to the file");
  }
  Require(ReadInSmallPieces(text) == wholeFields, "same fields whatever the pieces");

  std::size_t fieldBytes = 0;
  for (const auto& field : wholeFields) {
    Require(field.find_first_of("\r\n") == std::string::npos, "no field holds a line end");
    fieldBytes += field.size();
  }
  Require(fieldBytes <= text.size(), "fields hold no more than the text");

  quizzle::AnswerList list;
  // Has to come before the load: a list without its placeholder entry ignores whatever is
  // appended.
  list.ResetList();
  quizzle::LoadAnswerFile(list, folder, quizzle::platform::FromUtf8(name));
  // The list holds the decoded fields less the empty ones before the first text, or the placeholder alone.
  std::vector<std::u16string> expected;
  for (const auto& field : wholeFields) {
    // Appending text to a list that holds only the empty placeholder replaces it, so leading empty
    // fields vanish: "", "a", "", "b" leaves "a", "", "b".
    if (expected.empty() && field.empty()) continue;
    // One unit per byte is room enough; the resize then cuts to the count decoded, as when two
    // UTF-8 bytes become one unit.
    std::u16string& decoded = expected.emplace_back(field.size(), u'\0');
    decoded.resize(quizzle::platform::DecodeText(encoding, field, decoded.data()));
  }
  if (expected.empty()) expected.emplace_back();
  Require(list.EntryCount() == expected.size(), "one element per field");
  for (std::size_t i = 0; i < list.EntryCount(); ++i) {
    const auto entry = list.Entry(i);
    Require(entry == expected[i], "elements are the fields in order, decoded");
    const auto bar = entry.find(u'|');
    const auto length = list.QuestionLength(i);
    // A bar at position 0 gives a length of 0, which is still a present value, unlike an entry
    // without a bar.
    Require(bar == std::u16string_view::npos ? !length : length && *length == bar, "question length is the first bar");
    if (length) {
      // The 1 is the bar itself: "a|b|c" splits into "a" and "b|c", 1 + 1 + 3 = 5.
      Require(list.QuestionPart(i).size() + 1 + list.AnswerPart(i).size() == entry.size(), "parts make the entry");
      // Repeated questions resolve to their first entry whatever their case, so with "Q|1" and
      // "q|2" the lookup for entry 1 gives 0.
      const auto found = list.FindQuestion(list.QuestionPart(i));
      Require(found && *found <= i, "every question is found, at or before its entry");
    }
  }
  return 0;
}
