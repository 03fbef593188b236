#include "import/question_file_text.h"

#include <algorithm>

#include "platform/text_file.h"
#include "platform/utf16.h"

namespace quizzle::import {
namespace {

// Ill-formed UTF-8 decodes with a U+FFFD for each broken part, so a decoding that holds more
// of them than the bytes spell out was not UTF-8.
bool IsUtf8(std::string_view bytes, std::u16string_view decoded) {
  constexpr std::string_view replacement = "\xEF\xBF\xBD";
  std::size_t spelled = 0;
  for (std::size_t at = bytes.find(replacement); at != std::string_view::npos;
       at = bytes.find(replacement, at + replacement.size())) {
    ++spelled;
  }
  return static_cast<std::size_t>(std::count(decoded.begin(), decoded.end(), u'\uFFFD')) == spelled;
}

}  // namespace

std::u16string DecodeQuestionFile(std::string_view bytes) {
  constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
  if (bytes.substr(0, byteOrderMark.size()) == byteOrderMark) {
    return platform::FromUtf8(bytes.substr(byteOrderMark.size()));
  }
  std::u16string text = platform::FromUtf8(bytes);
  if (IsUtf8(bytes, text)) return text;
  // Byte for byte, as the eggdrop bots' Tcl reads a file that is no UTF-8, in any locale:
  // 0x80-0x9F are the C1 controls the bot then shows, not Windows-1252's quotes and dashes.
  text.resize(bytes.size());
  std::transform(bytes.begin(), bytes.end(), text.begin(), [](char byte) { return static_cast<unsigned char>(byte); });
  return text;
}

std::u16string ReadQuestionFile(const std::filesystem::path& file) {
  std::string bytes;
  platform::ReadTextFile(file, [&](platform::TextEncoding encoding, std::string_view block) {
    // The reader drops the byte-order mark it decides by; put it back for the decoding above.
    if (bytes.empty() && encoding == platform::TextEncoding::Utf8) bytes = "\xEF\xBB\xBF";
    bytes.append(block);
  });
  return DecodeQuestionFile(bytes);
}

}  // namespace quizzle::import
