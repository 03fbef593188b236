#include "platform/text_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <system_error>

#include "platform/ascii_blocks.h"
#include "platform/eight_bit_text.h"
#include "platform/failure.h"
#include "platform/file_failure.h"
#include "platform/os_file.h"
#include "platform/regular_file.h"
#include "platform/utf16.h"

namespace quizzle::platform {
namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// Windows-1252 bytes 0x80..0x9F. The five bytes it leaves undefined stand for the C1 control
// characters of the same number, so every byte decodes and encodes back to itself.
constexpr std::array<char16_t, 32> Cp1252High = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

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

// What appending a line to an open file writes: the line's bytes in the file's encoding, after
// a line end when the file's last line lacks one (a hand-edited file, a write cut short), so that
// the line never joins the one before it.
struct AppendPlan {
  std::int64_t sizeBefore = 0;
  std::string bytes;
  bool exact = true;  // the bytes decode back to exactly the line
};

// `fd` -1: the file does not exist yet.
AppendPlan PlanAppend(int fd, const std::filesystem::path& file, std::u16string_view line) {
  AppendPlan plan;
  plan.sizeBefore = fd < 0 ? 0 : os_file::Size(fd);
  if (plan.sizeBefore < 0) throw FileFailure("Cannot read", file, errno);
  char head[3] = {};
  const bool utf8 =
      plan.sizeBefore >= 3 && os_file::ReadAt(fd, head, sizeof head, 0) == 3 && std::string_view(head, 3) == Utf8Bom;
  char last = '\n';
  const std::int64_t content = utf8 ? plan.sizeBefore - 3 : plan.sizeBefore;
  if (content > 0 && os_file::ReadAt(fd, &last, 1, plan.sizeBefore - 1) != 1) {
    throw FileFailure("Cannot read", file, errno);
  }
  if (last != '\n' && last != '\r') plan.bytes = "\r\n";
  // A lone surrogate becomes '?' in UTF-8 too: a file gets the same mark for what it cannot
  // hold, whatever its encoding.
  const std::string encoded = utf8 ? ToUtf8(line, '?') : Encode8Bit(line);
  std::u16string decoded(encoded.size(), u'\0');
  decoded.resize(DecodeText(utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252, encoded, decoded.data()));
  // The first bytes of a new file decide its encoding when it is read again.
  const bool takenForMark = plan.sizeBefore == 0 && std::string_view(encoded).starts_with(Utf8Bom);
  plan.exact = decoded == line && !takenForMark;
  plan.bytes += encoded;
  return plan;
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

TextFileReader::TextFileReader(const std::filesystem::path& file)
    : file_(file), open_(OpenRegularFile(file, FileAccess::Read)) {
  const std::int64_t fileSize = os_file::Size(open_.get());
  if (fileSize < 0) throw FileFailure("Cannot read", file_, errno);
  char head[3] = {};
  const std::size_t got = ReadAt(0, head, sizeof head);
  if (std::string_view(head, got) == Utf8Bom) {
    encoding_ = TextEncoding::Utf8;
    markBytes_ = Utf8Bom.size();
  }
  textSize_ = static_cast<std::uint64_t>(fileSize) - std::min(markBytes_, static_cast<std::uint64_t>(fileSize));
}

std::size_t TextFileReader::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) const {
  std::size_t done = 0;
  while (done < size) {
    const std::ptrdiff_t got =
        os_file::ReadAt(open_.get(), buffer + done, size - done, static_cast<std::int64_t>(markBytes_ + offset + done));
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      throw FileFailure("Cannot read", file_, errno);
    }
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void ReadTextFile(const std::filesystem::path& file,
                  const std::function<void(TextEncoding encoding, std::string_view bytes)>& consume) {
  const TextFileReader reader(file);
  // Large reads, into one block that is not filled with zeros first; for a small file, a block of
  // its size and a little more (for the read that finds the end).
  constexpr std::uint64_t LargestBlock = 256 * 1024;
  const auto blockBytes = static_cast<std::size_t>(std::min(reader.TextSize() + 1, LargestBlock));
  const std::unique_ptr<char[]> block(new char[blockBytes]);
  // On to the file's end, which a file written meanwhile moves.
  for (std::uint64_t at = 0;;) {
    const std::size_t got = reader.ReadAt(at, block.get(), blockBytes);
    if (got == 0) return;
    consume(reader.encoding(), std::string_view(block.get(), got));
    at += got;
  }
}

std::size_t DecodeText(TextEncoding encoding, std::string_view bytes, char16_t* target) {
  return encoding == TextEncoding::Utf8 ? FromUtf8(bytes, target) : Decode8Bit(bytes, target);
}

bool AppendKeepsText(const std::filesystem::path& file, std::u16string_view line) {
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return PlanAppend(-1, file, line).exact;
  try {
    const OpenFile open = OpenRegularFile(file, FileAccess::Read);
    return PlanAppend(open.get(), file, line).exact;
  } catch (const Failure&) {
    return true;  // appending will report why the file cannot be used
  }
}

void AppendText(const std::filesystem::path& file, std::u16string_view line) {
  OpenFile open = OpenRegularFile(file, FileAccess::Append);
  // Appenders take turns, so that the size a failed append cuts back to is its own.
  if (os_file::LockForAppending(open.get()) != 0) throw FileFailure("Cannot lock", file, errno);
  const AppendPlan plan = PlanAppend(open.get(), file, line);
  if (!plan.exact) {
    throw FileFailure(ErrorNumber::DeviceIo, "Cannot write to", file,
                      "its encoding cannot hold every character of the line");
  }
  int error = 0;
  if (!WriteAll(open.get(), plan.bytes, error)) {
    // All or nothing: a line cut short (a full disk, a size limit) would read back as a
    // different pair.
    os_file::Truncate(open.get(), plan.sizeBefore);
    throw FileFailure("Cannot write to", file, error);
  }
  // Closing can report a write that the file system deferred (a full disk, a lost device).
  error = open.Close();
  if (error != 0) throw FileFailure("Cannot write to", file, error);
}

}  // namespace quizzle::platform
