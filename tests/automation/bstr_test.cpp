/*
 * Pins the memory layout and null handling of the BSTR functions. Strings are allocated, looked at
 * through the length functions, BstrView and the raw prefix, then freed by the test that made
 * them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string_view>

#include "automation/com_runtime.h"
#include "automation/ole_text.h"

namespace {

using quizzle::automation::BstrView;

// The prefix counts bytes, not characters: "Quiz" is 4 UTF-16 units, so it reads 8. The text must
// not be null, as the four bytes before it are read.
std::uint32_t LengthPrefix(BSTR text) {
  std::uint32_t bytes;
  std::memcpy(&bytes, reinterpret_cast<const char*>(text) - 4, 4);
  return bytes;
}

TEST(Bstr, HoldsItsByteLengthBeforeTheTextAndANulAfterIt) {
  BSTR text = SysAllocString(u"Quiz");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(LengthPrefix(text), 8u);
  EXPECT_EQ(SysStringLen(text), 4u);
  EXPECT_EQ(SysStringByteLen(text), 8u);
  EXPECT_EQ(text[4], u'\0');
  EXPECT_EQ(BstrView(text), u"Quiz");
  SysFreeString(text);
}

TEST(Bstr, CountedLengthKeepsEmbeddedNulsAndNullTextGivesZeroedCharacters) {
  // The explicit 3 matters: a search for the terminator would stop after "a".
  BSTR counted = SysAllocStringLen(u"a\0b", 3);
  EXPECT_EQ(BstrView(counted), std::u16string_view(u"a\0b", 3));
  BSTR zeroed = SysAllocStringLen(nullptr, 2);
  EXPECT_EQ(BstrView(zeroed), std::u16string_view(u"\0\0", 2));
  SysFreeString(counted);
  SysFreeString(zeroed);
}

TEST(Bstr, NullIsTheEmptyStringEverywhere) {
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(BstrView(nullptr), u"");
  SysFreeString(nullptr);
}

}  // namespace
