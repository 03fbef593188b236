/*
 * Runs case-blind ASCII comparison, blank trimming and hex digit conversion over tables of inputs.
 * The comparison and trimming rows run twice, as bytes and widened to UTF-16, so both character
 * widths are held to the same expected results. A row added to either table is therefore tested in
 * both forms.
 */
#include "platform/ascii_text.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace quizzle::platform {
namespace {

// Each byte widened to one UTF-16 unit, so the UTF-16 forms are tried on the same cases.
std::u16string Widened(std::string_view text) { return {text.begin(), text.end()}; }

TEST(AsciiText, FoldsOnlyAsciiLetters) {
  const struct {
    std::string_view a;
    std::string_view b;
    bool equal;
  } cases[] = {
      {"", "", true},
      {"#Trivia", "#tRIVIA", true},
      {"ProgID\\Quizzle.clsPlugin", "progid\\quizzle.CLSPLUGIN", true},
      {"nick", "nick_", false},
      {"[nick]", "{nick}", false},                        // no IRC-specific folding of brackets
      {"@", "`", false},                                  // the neighbours of 'A' and 'a' are not letters
      {"\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9", false},  // É is not ASCII
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EqualsIgnoringAsciiCase(c.a, c.b), c.equal) << '"' << c.a << "\" vs \"" << c.b << '"';
    EXPECT_EQ(EqualsIgnoringAsciiCase(Widened(c.a), Widened(c.b)), c.equal)
        << "as UTF-16: \"" << c.a << "\" vs \"" << c.b << '"';
  }
  // The widened rows hold the two UTF-8 bytes of É as separate units, so the letter as a single
  // UTF-16 unit needs this check of its own.
  EXPECT_FALSE(EqualsIgnoringAsciiCase(u"\u00C9", u"\u00E9")) << "U+00C9 folded like an ASCII letter";
}

TEST(AsciiText, TrimsSpacesAndTabsAtTheEndsOnly) {
  const struct {
    std::string_view text;
    std::string_view trimmed;
  } cases[] = {
      {"", ""},       {" \t ", ""},
      {"a", "a"},     {"\t a b \t", "a b"},
      {"a\n", "a\n"}, {"\r\nkey = value \r", "\r\nkey = value \r"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrimBlanks(c.text), c.trimmed) << "trimming \"" << c.text << '"';
    EXPECT_EQ(TrimBlanks(Widened(c.text)), Widened(c.trimmed)) << "trimming UTF-16 \"" << c.text << '"';
  }
}

TEST(AsciiText, ReadsAndWritesHexDigits) {
  const std::string_view digits = "0123456789ABCDEF", lower = "0123456789abcdef";
  for (unsigned value = 0; value < 16; ++value) {
    EXPECT_EQ(HexDigitText(value), digits[value]);
    // For value 10 the argument is 0x3A, whose low four bits are 0xA, so 'A' is expected again.
    EXPECT_EQ(HexDigitText(value + 0x30), digits[value]) << "only the low four bits count";
    EXPECT_EQ(HexDigitValue(digits[value]), static_cast<int>(value));
    EXPECT_EQ(HexDigitValue(static_cast<char16_t>(lower[value])), static_cast<int>(value));
  }
  // The first six characters sit directly beside the ranges 0-9, A-F and a-f, where a comparison
  // off by one would show.
  for (const char32_t notHex : {U'/', U':', U'@', U'G', U'`', U'g', U' ', U'\uFF10', U'\U0001F600'})
    EXPECT_EQ(HexDigitValue(notHex), -1) << "U+" << std::hex << static_cast<unsigned>(notHex);
  // Without its top bit 0xC1 would be 0x41, the letter 'A'; where char is signed it arrives as
  // -63.
  EXPECT_EQ(HexDigitValue(static_cast<char>('\xC1')), -1) << "a signed high byte";
}

}  // namespace
}  // namespace quizzle::platform
