#pragma once
// Text <-> number in the user's number format. Throws quizzle::Failure: TypeMismatch for text
// that is no number (empty included), Overflow for a whole number outside the 16-bit range.
#include <cstdint>
#include <string>
#include <string_view>

namespace quizzle::platform {

// The decimal separator of the user's locale (LC_ALL, LC_NUMERIC, LANG), '.' when unset.
char16_t DecimalSeparator();

// Reads a decimal number: optional blanks, an optional sign, digits with an optional decimal
// separator and fraction, optional blanks. No group separators, no exponent.
double ParseNumber(std::u16string_view text);
// The same with a given separator, whatever the user's locale says.
double ParseNumber(std::u16string_view text, char16_t decimalSeparator);

// The nearest whole number, a tie to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), whatever
// the floating-point environment's rounding mode is.
double RoundHalfToEven(double value);
// The nearest whole number, ties to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
std::int16_t ToInt16Nearest(std::u16string_view text);
// The largest whole number not greater than the number (12.7 -> 12, -3.5 -> -4).
std::int16_t ToInt16Floor(std::u16string_view text);

// Plain decimal text: a leading '-' when negative, no leading zeros, no separators.
std::u16string NumberText(std::int64_t value);

}  // namespace quizzle::platform
