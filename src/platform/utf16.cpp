#include "platform/utf16.h"

#include <algorithm>

#include "platform/ascii_blocks.h"

namespace quizzle::platform {

namespace {

constexpr char16_t Replacement = 0xFFFD;

void EncodeCodePoint(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes the sequence that starts with the non-ASCII byte at `bytes[i]` into `target` and
// returns the bytes it took. Each trail byte is checked against the range the bytes before it
// allow, so overlong forms, surrogates and values past U+10FFFF break off at their first
// impossible byte, which then starts the next sequence.
std::size_t DecodeSequence(std::string_view bytes, std::size_t i, char16_t*& target) {
  const auto lead = static_cast<unsigned char>(bytes[i]);
  std::size_t trail;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the first trail byte
  char32_t code;
  if (lead >= 0xC2 && lead <= 0xDF) {
    trail = 1, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trail = 2, code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trail = 3, code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    *target++ = Replacement;
    return 1;
  }
  std::size_t k = 1;
  for (; k <= trail && i + k < bytes.size(); ++k) {
    const auto b = static_cast<unsigned char>(bytes[i + k]);
    if (b < low || b > high) break;
    code = (code << 6) | (b & 0x3F);
    low = 0x80, high = 0xBF;
  }
  if (k <= trail) {
    *target++ = Replacement;
  } else if (code >= 0x10000) {
    *target++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
    *target++ = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
  } else {
    *target++ = static_cast<char16_t>(code);
  }
  return k;
}

}  // namespace

bool HoldsLoneSurrogate(std::u16string_view text) noexcept {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      ++i;
    } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
      return true;
    }
  }
  return false;
}

std::string ToUtf8(std::u16string_view text, char32_t unpaired) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      c = unpaired;
    }
    EncodeCodePoint(c, out);
  }
  return out;
}

std::size_t FromUtf8(std::string_view bytes, char16_t* const begin) noexcept {
  char16_t* target = begin;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t widened = WidenAsciiBlocks(bytes.substr(i), target);
    target += widened;
    i += widened;
    // One by one through the block that holds a high byte, or through the short rest.
    for (const std::size_t end = std::min(bytes.size(), i + AsciiBlockBytes); i < end;) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b < 0x80) {
        *target++ = b;
        ++i;
      } else {
        i += DecodeSequence(bytes, i, target);
      }
    }
  }
  return static_cast<std::size_t>(target - begin);
}

std::u16string FromUtf8(std::string_view bytes) {
  // n bytes never make more than n units; the string is cut to what was written.
  std::u16string text(bytes.size(), u'\0');
  text.resize(FromUtf8(bytes, text.data()));
  return text;
}

}  // namespace quizzle::platform
