#include "platform/utf16.h"

#include <gtest/gtest.h>

namespace quizzle::platform {
namespace {

struct WellFormed {
  std::u16string utf16;
  std::string utf8;
};

TEST(Utf16, WellFormedTextConvertsBothWays) {
  const WellFormed cases[] = {
      {u"", ""},
      {u"Quizzle", "Quizzle"},
      {u"Which planet is red?|Mars", "Which planet is red?|Mars"},  // a block and a short rest
      {u"caf\u00E9", "caf\xC3\xA9"},
      {u"\u0416\u20AC", "\xD0\x96\xE2\x82\xAC"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},  // a surrogate pair
      {u"caf\u00E9 near the old harbour", "caf\xC3\xA9 near the old harbour"},
      {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToUtf8(c.utf16), c.utf8) << "from UTF-16 of length " << c.utf16.size();
    EXPECT_EQ(FromUtf8(c.utf8), c.utf16) << "from UTF-8 \"" << c.utf8 << "\"";
  }
}

TEST(Utf16, LoneSurrogatesBecomeReplacementCharacters) {
  const struct {
    std::u16string utf16;
    std::string utf8;
  } cases[] = {
      {u"a\xD800", "a\xEF\xBF\xBD"},
      {u"\xDC00z", "\xEF\xBF\xBDz"},
      {u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // wrong order is no pair
  };
  for (const auto& c : cases) EXPECT_EQ(ToUtf8(c.utf16), c.utf8);
}

// One U+FFFD for each maximal subpart: the longest start of a well-formed sequence, or else a
// single byte.
TEST(Utf16, IllFormedUtf8BecomesReplacementCharactersAndResynchronises) {
  const struct {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"\xFF"
       "a",
       u"\uFFFDa"},         // never a lead byte
      {"\x80", u"\uFFFD"},  // stray continuation
      {"\xC3"
       "a",
       u"\uFFFDa"},                                       // lead without its continuation
      {"\xE2\x82", u"\uFFFD"},                            // cut short at the end
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong form
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate: ED allows 80..9F next
      {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},            // overlong: E0 allows A0..BF next
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\xF0\x9F\x98"
       "a",
       u"\uFFFDa"},  // a four-byte start cut short is one part
      {"a\xF1\x80\x80\xE1\x80\xC2"
       "b\x80"
       "c\x80\xBF"
       "d",
       u"a\uFFFD\uFFFD\uFFFD"
       "b\uFFFD"
       "c\uFFFD\uFFFD"
       "d"},  // the Unicode standard's example
      {"ok\xE9"
       "t\xC3\xA9",
       u"ok\uFFFDt\u00E9"},  // Latin-1 byte amid UTF-8
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FromUtf8(c.utf8), c.utf16) << "from UTF-8 of " << c.utf8.size() << " bytes";
    // Past the ASCII blocks of the fast path the same rule holds.
    const std::string padded = std::string(32, 'p') + c.utf8;
    EXPECT_EQ(FromUtf8(padded), std::u16string(32, u'p') + c.utf16)
        << "after 32 ASCII bytes, " << c.utf8.size() << " bytes";
  }
}

}  // namespace
}  // namespace quizzle::platform
