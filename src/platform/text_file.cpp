#include "platform/text_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/ascii_blocks.h"
#include "platform/eight_bit_text.h"
#include "platform/failure.h"
#include "platform/os_file.h"
#include "platform/utf16.h"

namespace quizzle::platform {
namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// Windows-1252 bytes 0x80..0x9F. The five bytes it leaves undefined stand for the C1 control
// characters of the same number, so every byte decodes and encodes back to itself.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Owns an open file descriptor; Close() reports what closing reported.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() { Close(); }
  int get() const { return fd_; }
  int Close() {
    if (fd_ < 0) return 0;
    const int result = os_file::Close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Descriptions are UTF-8, whatever the system's own encoding of paths.
std::string Quoted(const std::filesystem::path& file) {
  const std::u8string name = file.u8string();
  return "\"" + std::string(name.begin(), name.end()) + "\"";
}

Failure FileFailure(ErrorNumber number, const std::string& action, const std::filesystem::path& file, int error) {
  return Failure(number, action + " " + Quoted(file) + ": " + std::generic_category().message(error));
}

ErrorNumber OpenForReadingError(int error) {
  switch (error) {
    case ENOENT: return ErrorNumber::FileNotFound;
    case ENOTDIR: return ErrorNumber::PathNotFound;
    default: return ErrorNumber::PathFileAccess;
  }
}

ErrorNumber WriteError(int error) {
  switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: return ErrorNumber::DiskFull;
    case ENOENT:
    case ENOTDIR: return ErrorNumber::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return ErrorNumber::PermissionDenied;
    case EISDIR: return ErrorNumber::PathFileAccess;
    default: return ErrorNumber::DeviceIo;
  }
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    const std::ptrdiff_t written = os_file::Write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

TextEncoding EncodingOf(int fd) {
  char head[3];
  const std::ptrdiff_t got = os_file::ReadHead(fd, head, sizeof head);
  return got == 3 && std::string_view(head, 3) == Utf8Bom ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

}  // namespace

std::size_t DecodeWindows1252(std::string_view bytes, char16_t* target) noexcept {
  std::size_t i = 0;
  while (i < bytes.size()) {
    i += WidenAsciiBlocks(bytes.substr(i), target + i);
    // One by one through the block that holds a high byte, or through the short rest.
    for (const std::size_t end = std::min(bytes.size(), i + AsciiBlockBytes); i < end; ++i) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      target[i] = (b >= 0x80 && b < 0xA0) ? Cp1252High[b - 0x80] : b;
    }
  }
  return bytes.size();
}

std::string EncodeWindows1252(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    const auto* found = std::find(Cp1252High.begin(), Cp1252High.end(), c);
    if (found != Cp1252High.end()) {
      out.push_back(static_cast<char>(0x80 + (found - Cp1252High.begin())));
      continue;
    }
    // A surrogate pair is one character, so it becomes one '?'.
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
    out.push_back('?');
  }
  return out;
}

void ReadTextFile(const std::filesystem::path& file,
                  const std::function<void(TextEncoding encoding, std::string_view bytes)>& consume) {
  // `open` closes the file on every way out, failures included.
  OpenFile open(os_file::OpenForReading(file));
  if (open.get() < 0) throw FileFailure(OpenForReadingError(errno), "Cannot open", file, errno);
  if (os_file::IsFolder(open.get())) throw FileFailure(ErrorNumber::PathFileAccess, "Cannot read", file, EISDIR);
  // Large reads, into one block that is not filled with zeros first.
  constexpr std::size_t BlockBytes = 256 * 1024;
  const std::unique_ptr<char[]> block(new char[BlockBytes]);
  std::optional<TextEncoding> encoding;  // decided by the first bytes
  std::size_t held = 0;                  // the start of a mark, waiting for the rest of it
  for (;;) {
    const std::ptrdiff_t got = os_file::Read(open.get(), block.get() + held, BlockBytes - held);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw FileFailure(ErrorNumber::DeviceIo, "Cannot read", file, errno);
    }
    const bool atEnd = got == 0;
    std::string_view bytes(block.get(), held + static_cast<std::size_t>(got));
    if (!encoding) {
      if (!atEnd && bytes.size() < Utf8Bom.size() && Utf8Bom.starts_with(bytes)) {
        held = bytes.size();
        continue;
      }
      encoding = bytes.starts_with(Utf8Bom) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
      if (*encoding == TextEncoding::Utf8) bytes.remove_prefix(Utf8Bom.size());
      held = 0;
    }
    if (!bytes.empty()) consume(*encoding, bytes);
    if (atEnd) return;
  }
}

std::size_t DecodeText(TextEncoding encoding, std::string_view bytes, char16_t* target) {
  return encoding == TextEncoding::Utf8 ? FromUtf8(bytes, target) : Decode8Bit(bytes, target);
}

void AppendText(const std::filesystem::path& file, std::u16string_view line) {
  OpenFile open(os_file::OpenForAppending(file));
  if (open.get() < 0) throw FileFailure(WriteError(errno), "Cannot append to", file, errno);
  // A lone surrogate becomes '?' in UTF-8 too: a file gets the same mark for what it cannot
  // hold, whatever its encoding.
  const std::string bytes = EncodingOf(open.get()) == TextEncoding::Utf8 ? ToUtf8(line, '?') : Encode8Bit(line);
  int error = 0;
  // Closing can report a write that the file system deferred (a full disk, a lost device).
  if (WriteAll(open.get(), bytes, error)) error = open.Close();
  if (error != 0) throw FileFailure(WriteError(error), "Cannot write to", file, error);
}

}  // namespace quizzle::platform
