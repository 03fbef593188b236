/*
 * Converts typed text to doubles and 16-bit integers, and integers back to text. ParseNumber
 * checks the grammar itself while copying the accepted characters into a plain C-format string,
 * which std::from_chars then converts. The 16-bit functions round that double first and test the
 * range afterwards, so to the nearest 32767.4 passes, while 32767.5 becomes 32768 and throws
 * Overflow.
 */
#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/ascii_text.h"
#include "platform/failure.h"
#include "platform/utf16.h"

namespace quizzle::platform {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::string QuotedText(std::u16string_view text) { return "\"" + ToUtf8(text) + "\""; }

[[noreturn]] void NotANumber(std::u16string_view text) {
  throw Failure(ErrorNumber::TypeMismatch, QuotedText(text) + " is not a number.");
}

[[noreturn]] void OutOfRange(std::u16string_view text) {
  throw Failure(ErrorNumber::Overflow, QuotedText(text) + " is outside the range -32768 to 32767.");
}

std::int16_t ToInt16(double whole, std::u16string_view text) {
  // Tested before the cast, since converting an out-of-range double to an integer is undefined;
  // the negated form also rejects NaN.
  if (!(whole >= std::numeric_limits<std::int16_t>::min() && whole <= std::numeric_limits<std::int16_t>::max())) {
    OutOfRange(text);
  }
  return static_cast<std::int16_t>(whole);
}

}  // namespace

double RoundHalfToEven(double value) {
  const double below = std::floor(value);
  const double fraction = value - below;
  if (fraction < 0.5) return below;
  if (fraction > 0.5) return below + 1;
  // For -2.5, below is -3 and fmod gives -1, not 0, so the result is -2.
  return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

double ParseNumber(std::u16string_view text, char16_t decimalSeparator) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  // Rebuilt in the C format, so the conversion itself is the exact, locale-free one.
  std::string plain;
  // A plus sign is dropped because from_chars accepts only a minus.
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') plain += '-';
    ++i;
  }
  // Counts digits on both sides of the separator, so "5." and ".5" pass but a lone separator does
  // not.
  std::size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) plain += static_cast<char>(text[i]);
  if (i < text.size() && text[i] == decimalSeparator) {
    plain += '.';
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++digits) plain += static_cast<char>(text[i]);
  }
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (digits == 0 || i != text.size()) NotANumber(text);

  double value = 0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (error == std::errc::result_out_of_range) {
    throw Failure(ErrorNumber::Overflow, QuotedText(text) + " is too large a number.");
  }
  if (error != std::errc() || end != plain.data() + plain.size()) NotANumber(text);
  return value;
}

double ParseNumber(std::u16string_view text) { return ParseNumber(text, DecimalSeparator()); }

std::int16_t ToInt16Nearest(std::u16string_view text) { return ToInt16(RoundHalfToEven(ParseNumber(text)), text); }

std::int16_t ToInt16Floor(std::u16string_view text) { return ToInt16(std::floor(ParseNumber(text)), text); }

std::u16string NumberText(std::int64_t value) {
  char buffer[24];
  // The longest value, the 64-bit minimum, takes 20 characters, so the buffer always suffices;
  // to_chars writes no terminator, hence the end pointer.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::u16string(buffer, end);
}

}  // namespace quizzle::platform
