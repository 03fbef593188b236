/*
 * Covers the steps that make chat text fit for an IRC line: removing control bytes that would end
 * or alter the message, working out how many bytes of text one message can carry, and cutting
 * longer text into pieces of a given size. Sizes are in bytes, not characters.
 */
#include "hosting/outgoing_text.h"

#include <gtest/gtest.h>

namespace quizzle::hosting {
namespace {

// Tab and the formatting codes \x02 and \x0f stay. Losing its \x01 marks turns an ACTION into
// ordinary text.
TEST(SanitiseChatText, DropsWhatWouldBreakTheLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"four", "four"},
      {"line\r\nQUIT :bye", "lineQUIT :bye"},
      {std::string("a\0b", 3), "ab"},
      {"\x01"
       "ACTION dances\x01",
       "ACTION dances"},
      {"tab\tand \x02"
       "bold\x0f kept",
       "tab\tand \x02"
       "bold\x0f kept"},
      {"bell\x07 del\x7f", "bell del"},
      {"/quit is just text", "/quit is just text"},
  };
  for (const auto& [input, expected] : cases)
    EXPECT_EQ(SanitiseChatText(input), expected) << "input: " << ::testing::PrintToString(input);
}

// Room starts at 4 because the longest character here takes four bytes and could not stay whole in
// less. It ends one past the text's 26 bytes, where a single piece is enough.
TEST(SplitChatText, KeepsEveryPieceWithinTheRoomAndWholeCodePoints) {
  const std::string text = "\xc3\xa9t\xc3\xa9 \xe2\x82\xac\xf0\x9f\x98\x80 abc def ghij";
  for (std::size_t room = 4; room <= text.size() + 1; ++room) {
    std::string joined;
    for (const std::string& piece : SplitChatText(text, room)) {
      EXPECT_LE(piece.size(), room);
      EXPECT_FALSE(piece.empty());
      // UTF-8 continuation bytes have 10 as their top two bits, which this mask leaves as 0x80.
      ASSERT_NE(static_cast<unsigned char>(piece[0]) & 0xC0, 0x80) << "piece starts inside a character, room " << room;
      joined += piece;
    }
    EXPECT_EQ(joined, text) << "room " << room;
  }
}

// The blank stays with the piece before it, so nothing is lost on joining. In the second case the
// only blank is at index 1 of 10, too early to use, so the cut falls at the full ten bytes.
TEST(SplitChatText, CutsAfterABlankInTheSecondHalf) {
  EXPECT_EQ(SplitChatText("aaaa bbbb cc", 10), (std::vector<std::string>{"aaaa bbbb ", "cc"}));
  EXPECT_EQ(SplitChatText("a bbbbbbbbbbbb", 10), (std::vector<std::string>{"a bbbbbbbb", "bbbb"}));
  EXPECT_TRUE(SplitChatText("", 10).empty());
  // Bytes that are no UTF-8 have no boundaries to keep, but are still cut into pieces.
  EXPECT_EQ(SplitChatText(std::string(9, '\x80'), 4),
            (std::vector<std::string>{"\x80\x80\x80\x80", "\x80\x80\x80\x80", "\x80"}));
}

TEST(ChatTextRoom, LeavesSpaceForTheRelayedPrefix) {
  const std::size_t room = ChatTextRoom("Quizzle", "#trivia");
  // ":Quizzle!<10>@<63> PRIVMSG #trivia :" + text + CR LF must fit in 512 bytes.
  EXPECT_EQ(room, 512 - 2 - (1 + 7 + 1 + 10 + 1 + 63 + 1) - (8 + 7 + 2));
  // A nick longer than the whole line must give zero, not an unsigned difference wrapped round to
  // a huge room.
  EXPECT_EQ(ChatTextRoom(std::string(600, 'n'), "#c"), 0u);
}

}  // namespace
}  // namespace quizzle::hosting
