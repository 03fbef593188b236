// An imported question is the question Quizzle reads from the bot's channel line: an entry of
// the bot's file, imported, against the line the bot shows for it (built from the bot's source
// and checked against what the bots sent here, tests/bots/captures), read by that bot's dialect.
#include <gtest/gtest.h>

#include <string>

#include "import/bot_question_files.h"
#include "platform/irc_formatting.h"
#include "platform/lower_case.h"
#include "platform/utf16.h"
#include "support/case_name.h"
#include "trivia/recognise/dialects/bot_dialect.h"

namespace quizzle::import {
namespace {

struct Row {
  const char* name;
  ImportOptions options;
  const BotDialect& dialect;
  std::u16string entry;        // as the bot's file holds it
  std::u16string channelLine;  // what the bot then says in the channel, formatting and all
  bool afterHeader = false;    // the bot said its question header just before
};

using quizzle::testing::PrintTo;

class ImportMatchesDialectTest : public ::testing::TestWithParam<Row> {};

TEST_P(ImportMatchesDialectTest, TheImportedQuestionIsTheOneReadFromTheChannel) {
  const Row& row = GetParam();
  const Conversion conversion = ConvertQuestionFile(row.entry, row.options);
  ASSERT_EQ(conversion.pairs.size(), 1u);
  std::u16string notes;
  const BotLine read = row.dialect.read(platform::StripIrcFormatting(row.channelLine), row.afterHeader, notes);
  ASSERT_EQ(read.kind, BotLine::Kind::Question);
  EXPECT_TRUE(platform::EqualsIgnoringCase(conversion.pairs.front().question, read.text))
      << "imported \"" << platform::ToUtf8(conversion.pairs.front().question) << "\", read \""
      << platform::ToUtf8(read.text) << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    EachBot, ImportMatchesDialectTest,
    ::testing::Values(
        // trivia.tcl 1.2 shows the question in capitals on the line after its header.
        Row{"TriviaTcl",
            {BotFormat::TriviaTcl},
            TriviaTcl,
            u"mount everest| Which is the highest mountain on Earth? ",
            u"\x02\x03"
            u"12WHICH IS THE HIGHEST MOUNTAIN ON EARTH?",
            true},
        // MoxQuizz puts the category in brackets before the question, on an indented line.
        Row{"MoxQuizz",
            {BotFormat::MoxQuizz},
            MoxQuizz,
            u"Category: Geography\nQuestion: What is the capital of the USA?\nAnswer: Washington, D.C.\n",
            u"           \x03"
            u"12,00\x1F(Geography) What is the capital of the USA?",
            true},
        // TriviaTime numbers the question and adds the "?" it lacks.
        Row{"TriviaTime",
            {BotFormat::TriviaTime},
            TriviaTime,
            u"Geography: What is the capital of France*Paris",
            u"1: \x02\x03"
            u"03Geography: What is the capital of France?"},
        // BogusTrivia tidies the entry as it adds the file, then shows "question ?".
        Row{"BogusTrivia",
            {BotFormat::BogusTrivia},
            BogusTrivia,
            u"Geography:\tWhat is the capital of France?*paris",
            u"\x03"
            u"00,10 .0000. Geography:  What is the capital of France ? \x03"}),
    quizzle::testing::CaseName());

}  // namespace
}  // namespace quizzle::import
