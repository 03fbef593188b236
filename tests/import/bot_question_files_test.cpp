// Each bot's question file read as the bot reads it: which pairs come out, which entries are
// left out and why.
#include "import/bot_question_files.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "import/question_file_text.h"
#include "support/case_name.h"

namespace quizzle::import {
namespace {

// One bot's file, already decoded to UTF-16, and what converting it must give. The expected pairs
// have the question first and the answer second, even where the file's lines start with the
// answer.
struct Case {
  const char* name;
  ImportOptions options;
  std::u16string file;
  std::vector<std::pair<std::u16string, std::u16string>> pairs;
  // Counts the left-out entries by reason. A row that omits it still checks something: the empty
  // map must equal the converter's, so no entry may have been skipped.
  std::map<std::u16string, std::size_t> skipped = {};
};

constexpr ImportOptions Format(BotFormat format) { return {format}; }

// These reasons are keys of the skipped map, so they must match the converter's wording letter for
// letter.
const std::u16string Kaos = u"a KAOS question (every one of its answers is needed)";
const std::u16string Unscramble = u"an unscramble question (its letters are shuffled each time)";

using quizzle::testing::PrintTo;

class ConvertQuestionFileTest : public ::testing::TestWithParam<Case> {};

TEST_P(ConvertQuestionFileTest, GivesThePairsTheBotAsksAndReveals) {
  const Case& c = GetParam();
  const Conversion conversion = ConvertQuestionFile(c.file, c.options);
  std::vector<std::pair<std::u16string, std::u16string>> pairs;
  for (const ImportedPair& pair : conversion.pairs) pairs.emplace_back(pair.question, pair.answer);
  EXPECT_EQ(pairs, c.pairs);
  EXPECT_EQ(conversion.skipped, c.skipped);
}

// In MoxQuizz, "#half# past #ten" becomes "half past #ten": the first two marks go and the lone
// third stays, and a line of blanks ends an entry as an empty line does. In BogusTrivia's third
// line the tab and the run of three blanks each become two blanks, the "...?" goes, and since the
// first answer " , " is tidied to nothing, the next one is taken without its comma. Blank lines
// and comments are not counted as skipped.
INSTANTIATE_TEST_SUITE_P(
    EachBot, ConvertQuestionFileTest,
    ::testing::Values(
        Case{"TriviaTclAnswerFirstWithAnyLineEnd",
             Format(BotFormat::TriviaTcl),
             u"a cup of coffee|what holds caffeine?\r\nabacus| the first 'computer'? \r\n\nParis|capital of France\rno "
             u"separator here\n",
             {{u"what holds caffeine?", u"a cup of coffee"},
              {u"the first 'computer'?", u"abacus"},
              {u"capital of France", u"Paris"}},
             {{u"a line without the separator", 1}}},
        Case{"TriviaTclExtraFieldsAreIgnoredAsTheBotDoes",
             Format(BotFormat::TriviaTcl),
             u"eight|how many legs has a spider?|spiders\n|no answer\nnine|\n",
             {{u"how many legs has a spider?", u"eight"}},
             {{u"no answer", 1}, {u"no question", 1}}},
        Case{"TriviaTclQuestionFirstWithItsOwnSeparator",
             {BotFormat::TriviaTcl, u';', true},
             u"Name 1, 2 or 3; 2\nWhich pipe | is this?;the bar\n",
             {{u"Name 1, 2 or 3", u"2"}, {u"Which pipe | is this?", u"the bar"}}},
        Case{"MoxQuizzBlocksWithCategoriesCommentsAndHintMarks",
             Format(BotFormat::MoxQuizz),
             u"# a comment\n#\n"
             u"Category: History\nQuestion: Chinese philosopher?\nAnswer: #Konfu#zius\nRegexp: [ck]onfu(ts|z)ius\n"
             u"Tip: Kon...\n\n"
             u"Question: Time: what is it?\nAnswer:   #half# past #ten  \n   \n"
             u"Question: no answer given\nScore: 5\n\n"
             u"Question: The last entry ends the file\nAnswer: Yes",
             {{u"(History) Chinese philosopher?", u"Konfuzius"},
              {u"Time: what is it?", u"half past #ten"},
              {u"The last entry ends the file", u"Yes"}},
             {{u"an entry without Question: or Answer:", 1}}},
        Case{"TriviaTimeCategoriesKaosAndUnscramble",
             Format(BotFormat::TriviaTime),
             u"Food and Drink: Which country does the dish come from*Zaire\n"
             u"Is this a question?*yes*indeed\n"
             u"KAOS: Name a primary colour*red*green*blue\n"
             u"Uword*puzzle\n"
             u"  \n"
             u"no answer at all\n",
             {{u"Food and Drink: Which country does the dish come from?", u"Zaire"}, {u"Is this a question?", u"yes"}},
             {{Kaos, 1}, {Unscramble, 1}, {u"no answer", 1}}},
        Case{"BogusTriviaTidiesEntriesAsItAddsThem",
             Format(BotFormat::BogusTrivia),
             u"Naisluostarin johtaja*abbedissa\r\n"
             u"Science: The chemical symbol for gold?*Au*aurum\n"
             u" What is\tthis   thing...? * , *the answer,\n"
             u"kaos name a planet*mars*venus\n"
             u"Scramble*puzzle\nUword*söpö\n"
             u"?*no question\n",
             {{u"Naisluostarin johtaja", u"abbedissa"},
              {u"Science: The chemical symbol for gold", u"Au"},
              {u"What is  this  thing", u"the answer"}},
             {{Kaos, 1}, {Unscramble, 2}, {u"no question", 1}}}),
    quizzle::testing::CaseName());

TEST(BotFormatNamed, KnowsTheFourBotsWhateverTheCase) {
  EXPECT_EQ(BotFormatNamed("trivia.tcl"), BotFormat::TriviaTcl);
  EXPECT_EQ(BotFormatNamed("MoxQuizz"), BotFormat::MoxQuizz);
  EXPECT_EQ(BotFormatNamed("triviatime"), BotFormat::TriviaTime);
  EXPECT_EQ(BotFormatNamed("bogustrivia"), BotFormat::BogusTrivia);
  // The start shared by "trivia.tcl" and "triviatime" is not enough: a name must match in full,
  // and an unknown one gives nullopt instead of a default.
  EXPECT_EQ(BotFormatNamed("trivia"), std::nullopt);
}

TEST(DecodeQuestionFile, TakesUtf8WhenTheFileIsUtf8AndLatinOneOtherwise) {
  // The byte order mark is dropped from the text. The literal is split because a hex escape takes
  // in all hex digits after it, so "caf" would be read as part of \xBF.
  EXPECT_EQ(DecodeQuestionFile("\xEF\xBB\xBF"
                               "caf\xC3\xA9"),
            u"café");
  // The last three bytes are a valid U+FFFD that the file itself holds. It must not be taken for a
  // sign of failed decoding, or the file would be read as Latin-1 and the é would come out as two
  // characters.
  EXPECT_EQ(DecodeQuestionFile("caf\xC3\xA9 \xEF\xBF\xBD"), u"café \uFFFD");
  // MoxQuizz's files are Latin-1: a lone accented byte is no UTF-8. The eggdrop bots read such a
  // file byte for byte in any locale, so a Windows apostrophe (0x92) is the control U+0092 they
  // then show in the channel (MoxQuizz sent "Sie\xC2\x92s"), not U+2019.
  EXPECT_EQ(DecodeQuestionFile("Konfuzius L\xFC"
                               "decke \x80"),
            u"Konfuzius Lüdecke \u0080");
  // Here 0x92 continues no UTF-8 sequence, so the whole text is read as Latin-1, each byte giving
  // the code point of the same number: 0xDF is U+00DF, ß.
  EXPECT_EQ(DecodeQuestionFile("Sie\x92s gro\xDF, \x93"
                               "au lait\x94"),
            u"Sie\u0092s groß, \u0093au lait\u0094");
}

}  // namespace
}  // namespace quizzle::import
