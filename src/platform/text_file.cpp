#include "platform/text_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/eight_bit_text.h"
#include "platform/failure.h"
#include "platform/file_failure.h"
#include "platform/os_file.h"
#include "platform/regular_file.h"
#include "platform/utf16.h"

namespace quizzle::platform {
namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr char16_t Replacement = 0xFFFD;

// Windows-1252 bytes 0x80..0x9F. The five bytes it leaves undefined stand for the C1 control
// characters of the same number, so every byte decodes and encodes back to itself.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Decodes UTF-8, one U+FFFD for each maximal ill-formed part. Returns the bytes used: unless
// `atEnd`, an incomplete sequence at the end is left for the next call.
std::size_t AppendUtf8(std::string_view bytes, bool atEnd, std::u16string& out) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    std::size_t trail;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the first trail byte
    char32_t code;
    if (lead >= 0xC2 && lead <= 0xDF) {
      trail = 1, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      trail = 2, code = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      trail = 3, code = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      out.push_back(Replacement);
      ++i;
      continue;
    }
    std::size_t k = 1;
    for (; k <= trail && i + k < bytes.size(); ++k) {
      const auto b = static_cast<unsigned char>(bytes[i + k]);
      if (b < low || b > high) break;
      code = (code << 6) | (b & 0x3F);
      low = 0x80, high = 0xBF;
    }
    if (k <= trail) {
      if (i + k == bytes.size() && !atEnd) return i;  // the rest comes with the next bytes
      out.push_back(Replacement);
      i += k;
      continue;
    }
    if (code >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
    i += k;
  }
  return i;
}

// Unlike the conversion for descriptions, a lone surrogate becomes '?', as in the 8-bit
// encodings: a file gets the same mark for what it cannot hold, whatever its encoding.
std::string EncodeUtf8(std::u16string_view text) {
  std::u16string held(text);
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (IsHighSurrogate(held[i]) && i + 1 < held.size() && IsLowSurrogate(held[i + 1])) {
      ++i;
    } else if (IsHighSurrogate(held[i]) || IsLowSurrogate(held[i])) {
      held[i] = u'?';
    }
  }
  return ToUtf8(held);
}

// Decodes a file's bytes as they are read: decides the encoding from the first bytes and holds
// back what cannot be decoded yet (a part of the mark, a split UTF-8 sequence).
class StreamDecoder {
 public:
  // Returns how many of `bytes` were used; the caller offers the rest again with more bytes.
  std::size_t Decode(std::string_view bytes, bool atEnd, std::u16string& out) {
    std::size_t skipped = 0;
    if (!encoding_) {
      if (!atEnd && bytes.size() < Utf8Bom.size() && Utf8Bom.starts_with(bytes)) return 0;
      encoding_ = bytes.starts_with(Utf8Bom) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
      if (*encoding_ == TextEncoding::Utf8) skipped = Utf8Bom.size();
    }
    bytes.remove_prefix(skipped);
    if (*encoding_ == TextEncoding::Windows1252) return skipped + Decode8Bit(bytes, atEnd, out);
    return skipped + AppendUtf8(bytes, atEnd, out);
  }

 private:
  std::optional<TextEncoding> encoding_;
};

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
  const bool utf8 = plan.sizeBefore >= 3 && os_file::ReadAt(fd, head, sizeof head, 0) == 3 &&
                    std::string_view(head, 3) == Utf8Bom;
  char last = '\n';
  const std::int64_t content = utf8 ? plan.sizeBefore - 3 : plan.sizeBefore;
  if (content > 0 && os_file::ReadAt(fd, &last, 1, plan.sizeBefore - 1) != 1) {
    throw FileFailure("Cannot read", file, errno);
  }
  if (last != '\n' && last != '\r') plan.bytes = "\r\n";
  const std::string encoded = utf8 ? EncodeUtf8(line) : Encode8Bit(line);
  std::u16string decoded;
  if (utf8) {
    AppendUtf8(encoded, true, decoded);
  } else {
    Decode8Bit(encoded, true, decoded);
  }
  // The first bytes of a new file decide its encoding when it is read again.
  const bool takenForMark = plan.sizeBefore == 0 && std::string_view(encoded).starts_with(Utf8Bom);
  plan.exact = decoded == line && !takenForMark;
  plan.bytes += encoded;
  return plan;
}

}  // namespace

void AppendWindows1252(std::string_view bytes, std::u16string& out) {
  const std::size_t start = out.size();
  out.resize(start + bytes.size());
  char16_t* target = out.data() + start;
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Answer files are mostly ASCII: a block without a high byte is widened at once (the local
    // copy lets the compiler vectorise the loop, as it cannot alias the target).
    constexpr std::size_t Block = 16;
    if (i + Block <= bytes.size()) {
      unsigned char block[Block];
      std::memcpy(block, bytes.data() + i, Block);
      unsigned char high = 0;
      for (unsigned char b : block) high |= b;
      if (high < 0x80) {
        for (std::size_t k = 0; k < Block; ++k) target[i + k] = block[k];
        i += Block;
        continue;
      }
    }
    const auto b = static_cast<unsigned char>(bytes[i]);
    target[i] = (b >= 0x80 && b < 0xA0) ? Cp1252High[b - 0x80] : b;
    ++i;
  }
}

std::u16string DecodeWindows1252(std::string_view bytes) {
  std::u16string out;
  AppendWindows1252(bytes, out);
  return out;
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
                  const std::function<void(std::u16string_view piece)>& consume) {
  // `open` closes the file on every way out, failures included.
  const OpenFile open = OpenRegularFile(file, FileAccess::Read);
  // Small enough that the decoded piece stays below the size malloc serves with fresh pages.
  constexpr std::size_t ChunkBytes = 32 * 1024;
  std::vector<char> bytes(ChunkBytes);
  std::size_t held = 0;  // undecoded bytes kept at the front of `bytes`
  StreamDecoder decoder;
  std::u16string text;
  for (;;) {
    const std::ptrdiff_t got = os_file::Read(open.get(), bytes.data() + held, bytes.size() - held);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw FileFailure("Cannot read", file, errno);
    }
    const bool atEnd = got == 0;
    const std::size_t available = held + static_cast<std::size_t>(got);
    text.clear();
    const std::size_t used = decoder.Decode(std::string_view(bytes.data(), available), atEnd, text);
    held = available - used;
    std::memmove(bytes.data(), bytes.data() + used, held);
    if (!text.empty()) consume(text);
    if (atEnd) return;
  }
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
