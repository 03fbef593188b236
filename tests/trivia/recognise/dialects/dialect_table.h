#pragma once
// A bot dialect fed one line a real bot sent (its exact bytes, formatting codes and all), as the
// talk recogniser feeds it: formatting removed first.
#include <gtest/gtest.h>

#include <string>

#include "platform/irc_formatting.h"
#include "platform/utf16.h"
#include "support/case_name.h"
#include "trivia/recognise/dialects/bot_dialect.h"

namespace quizzle::testing {

// A row: the line, whether it follows the sender's header, what the dialect kept of the sender's
// earlier lines, and what it reads in the line.
struct DialectCase {
  const char* name = "";
  std::u16string line;
  BotLine::Kind kind = BotLine::Kind::Other;
  std::u16string text = {};
  bool afterHeader = false;
  std::u16string notes = {};
};

class DialectTable : public ::testing::TestWithParam<DialectCase> {
 protected:
  // `dialect` reads the row as it says, and no other bot dialect takes the line for a question:
  // a bot's own lines never move it to another dialect.
  static void ExpectRead(const BotDialect& dialect, const DialectCase& row) {
    const std::u16string plain = platform::StripIrcFormatting(row.line);
    std::u16string notes = row.notes;
    const BotLine read = dialect.read(plain, row.afterHeader, notes);
    EXPECT_EQ(read.kind, row.kind);
    EXPECT_EQ(platform::ToUtf8(read.text), platform::ToUtf8(row.text));
    for (const BotDialect* other : BotDialects()) {
      if (other == &dialect) continue;
      std::u16string otherNotes;
      const BotLine::Kind kind = other->read(plain, false, otherNotes).kind;
      EXPECT_TRUE(kind == BotLine::Kind::Other || kind == BotLine::Kind::Reveal)
          << platform::ToUtf8(other->name) << " takes the line for a question";
    }
  }
};

}  // namespace quizzle::testing
