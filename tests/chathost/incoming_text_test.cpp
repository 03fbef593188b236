/*
 * Checks how the raw bytes of one chat line become UTF-8: a valid UTF-8 line is kept, and another
 * is decoded as a whole by the fallback setting.
 */
#include "chathost/incoming_text.h"

#include <gtest/gtest.h>

namespace quizzle::chathost {
namespace {

// Byte 0x80 tells the fallbacks apart: it is the euro sign in Windows-1252 and the control
// character U+0080 in Latin-1. With None, the undecodable byte becomes U+FFFD.
TEST(DecodeIncomingLine, KeepsUtf8AndReadsOtherLinesInTheFallback) {
  const struct {
    std::string bytes;
    FallbackEncoding fallback;
    std::string utf8;
  } cases[] = {
      {"Caf\xc3\xa9 \xe2\x82\xac", FallbackEncoding::Windows1252, "Caf\xc3\xa9 \xe2\x82\xac"},
      {"Caf\xe9 \x80", FallbackEncoding::Windows1252, "Caf\xc3\xa9 \xe2\x82\xac"},
      // One stray byte makes the whole line 8-bit, the valid-looking pair too.
      {"\xc3\xa9 \xe9", FallbackEncoding::Windows1252, "\xc3\x83\xc2\xa9 \xc3\xa9"},
      {"Caf\xe9 \x80", FallbackEncoding::Latin1, "Caf\xc3\xa9 \xc2\x80"},
      {"Caf\xe9", FallbackEncoding::None, "Caf\xef\xbf\xbd"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecodeIncomingLine(c.bytes, c.fallback), c.utf8) << "for " << ::testing::PrintToString(c.bytes);
}

}  // namespace
}  // namespace quizzle::chathost
