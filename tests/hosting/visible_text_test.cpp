#include "hosting/visible_text.h"

#include <gtest/gtest.h>

namespace quizzle::hosting {
namespace {

TEST(VisibleControls, MakesEveryControlCharacterVisibleAndKeepsText) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain text, tab\tkept", "plain text, tab\tkept"},
      {"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\x89", "Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\x89"},
      {"\x1b]52;c;aGk=\x07", "^[]52;c;aGk=^G"},
      {"\x1b[2J\x1b"
       "c",
       "^[[2J^[c"},
      {std::string("nul\0cr\rlf\ndel\x7f", 14), "nul^@cr^Mlf^Jdel^?"},
      {"\xc2\x9b"
       "31m \xc2\x9d"
       "0;t\xc2\x9c \xc2\xa0",
       "<U+009B>31m <U+009D>0;t<U+009C> \xc2\xa0"},
      // Raw bytes that are no UTF-8, such as a lone 0x9B (CSI on 8-bit terminals).
      {"\x9b"
       "31m \xff",
       "\xef\xbf\xbd"
       "31m \xef\xbf\xbd"},
      // The bidirectional controls, at both ends of each range; their neighbours (U+2029, U+202F,
      // U+2065 unassigned, U+206A) and the marks U+200E/U+200F stay.
      {"a\xe2\x80\xaa"
       "b\xe2\x80\xae"
       "c\xe2\x81\xa6"
       "d\xe2\x81\xa9"
       "e",
       "a<U+202A>b<U+202E>c<U+2066>d<U+2069>e"},
      {"\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\xe2\x80\x8e\xe2\x80\x8f",
       "\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\xe2\x80\x8e\xe2\x80\x8f"},
      {"ends in \xe2\x80\xae", "ends in <U+202E>"},
  };
  for (const auto& [text, shown] : cases)
    EXPECT_EQ(VisibleControls(text), shown) << "for " << ::testing::PrintToString(text);
}

}  // namespace
}  // namespace quizzle::hosting
