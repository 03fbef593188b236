/*
 * Checks the conversion between identifiers and their braced text in both directions. Formatting
 * is compared with published interface identifiers, and parsing is tried with either letter case
 * and with damaged text.
 */
#include <gtest/gtest.h>

#include <string>

#include "automation/com_runtime.h"

namespace {

std::u16string Text(REFGUID guid) {
  // The text is 38 characters: 32 digits, 4 hyphens and 2 braces. With the terminator that makes
  // 39, which is also the count returned.
  OLECHAR buffer[39];
  EXPECT_EQ(StringFromGUID2(guid, buffer, 39), 39);
  return buffer;
}

TEST(Guid, WellKnownInterfacesHaveTheirSystemTextForm) {
  EXPECT_EQ(Text(IID_IUnknown), u"{00000000-0000-0000-C000-000000000046}");
  EXPECT_EQ(Text(IID_IDispatch), u"{00020400-0000-0000-C000-000000000046}");
  EXPECT_EQ(Text(IID_IClassFactory), u"{00000001-0000-0000-C000-000000000046}");
}

TEST(Guid, TextReadsBackToTheSameIdentifierInEitherCase) {
  const GUID guid = {0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
  for (const char16_t* text : {u"{12345678-9ABC-DEF0-0123-456789ABCDEF}", u"{12345678-9abc-def0-0123-456789abcdef}"}) {
    CLSID read{};
    EXPECT_EQ(CLSIDFromString(text, &read), S_OK);
    EXPECT_TRUE(read == guid);
  }
}

TEST(Guid, MalformedTextIsAClassStringError) {
  // Each text breaks one rule: empty, no braces, no closing brace, a character after it, a wrong
  // separator, a non-hex digit, and one digit short.
  for (const char16_t* text : {u"", u"12345678-9ABC-DEF0-0123-456789ABCDEF", u"{12345678-9ABC-DEF0-0123-456789ABCDEF",
                               u"{12345678-9ABC-DEF0-0123-456789ABCDEF}x", u"{12345678+9ABC-DEF0-0123-456789ABCDEF}",
                               u"{1234567G-9ABC-DEF0-0123-456789ABCDEF}", u"{12345678-9ABC-DEF0-0123-456789ABCDE}"}) {
    CLSID read{};
    EXPECT_EQ(CLSIDFromString(text, &read), CO_E_CLASSSTRING)
        << "text: " << std::string(text, text + std::char_traits<char16_t>::length(text));
  }
}

TEST(Guid, TooSmallABufferGetsNothing) {
  // Room for the characters but not for the terminator, so the result is 0 and not a cut-off text.
  OLECHAR buffer[38];
  EXPECT_EQ(StringFromGUID2(IID_IDispatch, buffer, 38), 0);
}

}  // namespace
