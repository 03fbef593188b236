#include "chathost/terminal_text.h"

#include <gtest/gtest.h>

namespace quizzle::chathost {
namespace {

TEST(TerminalSafe, MakesEveryControlCharacterVisibleAndKeepsText) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain text, tab\tkept", "plain text, tab\tkept"},
      {"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\x89", "Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\x89"},
      {"\x1b]52;c;aGk=\x07", "^[]52;c;aGk=^G"},
      {"\x1b[2J\x1b" "c", "^[[2J^[c"},
      {std::string("nul\0cr\rlf\ndel\x7f", 14), "nul^@cr^Mlf^Jdel^?"},
      {"\xc2\x9b" "31m \xc2\x9d" "0;t\xc2\x9c \xc2\xa0", "<U+009B>31m <U+009D>0;t<U+009C> \xc2\xa0"},
      // Raw bytes that are no UTF-8, such as a lone 0x9B (CSI on 8-bit terminals).
      {"\x9b" "31m \xff", "\xef\xbf\xbd" "31m \xef\xbf\xbd"},
  };
  for (const auto& [text, shown] : cases)
    EXPECT_EQ(TerminalSafe(text), shown) << "for " << ::testing::PrintToString(text);
}

}  // namespace
}  // namespace quizzle::chathost
