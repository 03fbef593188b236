#pragma once
// 8-bit text files. A file that begins with the UTF-8 byte-order mark is UTF-8, any other is
// Windows-1252 (on Windows: the system's 8-bit code page, see eight_bit_text.h). Failures throw
// quizzle::Failure with the file name and the reason in the description (the error numbers of
// file_failure.h); only regular files are read or written (regular_file.h).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/regular_file.h"

namespace quizzle::platform {

enum class TextEncoding { Windows1252, Utf8 };

// A text file open for reading at any place, by several threads at once: a large answer file is
// read in parts side by side. Opening throws as ReadTextFile does; the file is closed when the
// reader goes.
class TextFileReader {
 public:
  explicit TextFileReader(const std::filesystem::path& file);
  TextEncoding encoding() const noexcept { return encoding_; }
  // The bytes after the mark when the file was opened.
  std::uint64_t TextSize() const noexcept { return textSize_; }
  // Reads up to `size` bytes of the text from `offset` (counted after the mark) into `buffer`:
  // fewer only where the file ends. Throws quizzle::Failure naming the file and the reason.
  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) const;

 private:
  std::filesystem::path file_;
  OpenFile open_;
  TextEncoding encoding_ = TextEncoding::Windows1252;
  std::uint64_t markBytes_ = 0;
  std::uint64_t textSize_ = 0;
};

// Opens `file` and hands its bytes to `consume` undecoded, in large blocks (a small file's size
// at least), with the file's encoding (the mark that decides it is dropped). A block may split a
// line or a character anywhere: decode whole fields with DecodeText. The file is closed on every
// path, before a failure reaches the caller.
void ReadTextFile(const std::filesystem::path& file,
                  const std::function<void(TextEncoding encoding, std::string_view bytes)>& consume);
// Writes the text of `bytes`, whole characters in `encoding`, at `target`, which has room for
// bytes.size() units; returns the units written.
std::size_t DecodeText(TextEncoding encoding, std::string_view bytes, char16_t* target);

// Whether `line` appended to `file` now would read back exactly: the file's encoding (a new or
// empty file: Windows-1252) holds every character of it. True when the file cannot be used at
// all, which AppendText then reports.
bool AppendKeepsText(const std::filesystem::path& file, std::u16string_view line);

// Appends `line` (which carries its own line end) in one write, in the encoding of the existing
// file, on a line of its own: a last line without its line end gets CR LF first. All or nothing:
// a write that fails midway is cut off again. Throws when the encoding cannot hold the line
// exactly (nothing written). Creates the file when missing, never its folder; must be a regular
// file. Appenders in other processes wait for each other. The file is closed on every path.
void AppendText(const std::filesystem::path& file, std::u16string_view line);

// Windows-1252, which the 8-bit encoding of files is built on outside Windows.
std::size_t DecodeWindows1252(std::string_view bytes, char16_t* target) noexcept;  // as DecodeText
std::string EncodeWindows1252(std::u16string_view text);                           // unencodable -> '?'

}  // namespace quizzle::platform
