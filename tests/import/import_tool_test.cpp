// quizzle-import as a user runs it: the bots' own question files become answer files that
// Quizzle loads and answers from, and the files a user has are never damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "import/bot_question_files.h"
#include "import/question_file_text.h"
#include "support/case_name.h"
#include "support/irc/child_process.h"
#include "support/temp_folder.h"
#include "trivia/answers/answer_files.h"
#include "trivia/answers/answer_line.h"
#include "trivia/answers/answer_list.h"

namespace quizzle::import {
namespace {

namespace fs = std::filesystem;
using quizzle::testing::RunToEnd;

// Holds one folder per bot, named exactly as --from names the format, since a sample's format
// serves as both.
const fs::path Samples = IMPORT_SAMPLES_PATH;

testing::Finished Import(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {QUIZZLE_IMPORT_PATH};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunToEnd(argv, {}, "");
}

// Read in binary so that the byte order mark and the \r\n line ends can be compared byte for byte.
std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Sample {
  const char* name;
  const char* format;
  const char* file;
  const char* summary;  // what the tool reports, as a user reads it
};

using quizzle::testing::PrintTo;

class ImportSampleTest : public ::testing::TestWithParam<Sample> {};

// The file reads back as exactly the pairs that could be written, in the bot's order, and
// Quizzle finds every one of their questions as the bot shows it.
TEST_P(ImportSampleTest, WritesAFileQuizzleAnswersTheBotsQuestionsFrom) {
  const Sample& sample = GetParam();
  quizzle::testing::TempFolder trivia;
  const fs::path input = Samples / sample.format / sample.file;
  const auto run = Import({"--from", sample.format, input.string(), (trivia.path() / "imported.dat").string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The whole report is compared, so the order of the reasons counts too. OUTPUT in the expected
  // text is first replaced by the temporary path, which a constant cannot know.
  EXPECT_EQ(run.output,
            std::regex_replace(sample.summary, std::regex("OUTPUT"), (trivia.path() / "imported.dat").string()));

  AnswerList list;
  list.ResetList();
  LoadAnswerFile(list, trivia.path(), u"imported.dat");
  // The expected pairs are converted again here in the test, so the loop checks that they survive
  // being written and loaded; whether the conversion itself is right is for the converter's own
  // tests.
  const Conversion conversion = ConvertQuestionFile(ReadQuestionFile(input), {*BotFormatNamed(sample.format)});
  std::size_t entry = 0;
  for (const ImportedPair& pair : conversion.pairs) {
    // A pair that no answer line can hold gets an empty text and is not in the file. The loop
    // passes over it without advancing entry, which keeps the index in step with the loaded list.
    if (AnswerLineFor(pair.question, pair.answer).text.empty()) continue;
    ASSERT_LT(entry, list.EntryCount());
    EXPECT_EQ(list.Entry(entry), pair.question + u"|" + pair.answer) << "entry " << entry;
    EXPECT_TRUE(list.FindQuestion(pair.question)) << "entry " << entry;
    ++entry;
  }
  // The loop proves that each writable pair is in the list; this proves that the list holds
  // nothing more.
  EXPECT_EQ(entry, list.EntryCount());
}

// The counts belong to the sample files and change with them. Written and skipped add up to the
// entries found: 287 + 13 = 300 for trivia.tcl and 994 + 6 = 1000 for TriviaTime, the same totals
// that the wrong-format test below expects as skipped.
INSTANTIATE_TEST_SUITE_P(
    TheBotsOwnFiles, ImportSampleTest,
    ::testing::Values(Sample{"TriviaTcl", "trivia.tcl", "trivia.questions",
                             "Wrote 287 questions to OUTPUT.\nSkipped 13:\n  13: it holds a double quote, and its "
                             "comma or leading blank or quote needs the line to be quoted\n"},
                      Sample{"MoxQuizz", "moxquizz", "questions.trivia.en",
                             "Wrote 1362 questions to OUTPUT.\nSkipped 39:\n  39: it holds a double quote, and its "
                             "comma or leading blank or quote needs the line to be quoted\n"},
                      Sample{"TriviaTime", "triviatime", "questions",
                             "Wrote 994 questions to OUTPUT.\nSkipped 6:\n"
                             "  1: an unscramble question (its letters are shuffled each time)\n  5: it holds a double "
                             "quote, and its comma or leading blank or quote needs the line to be quoted\n"},
                      Sample{"BogusTrivia", "bogustrivia", "bogus.ques.sample",
                             "Wrote 966 questions to OUTPUT.\nSkipped 84:\n"
                             "  50: a KAOS question (every one of its answers is needed)\n"
                             "  18: an unscramble question (its letters are shuffled each time)\n  16: it holds a "
                             "double quote, and its comma or leading blank or quote needs the line to be quoted\n"}),
    quizzle::testing::CaseName());

TEST(ImportToolTest, NeverReplacesAnExistingFileUnlessTold) {
  quizzle::testing::TempFolder folder;
  const fs::path input = folder.path() / "questions.txt";
  const fs::path output = folder.path() / "Custom.dat";
  // The unnamed stream is closed at the end of the statement, so the text is written out before
  // the tool starts.
  std::ofstream(input) << "Paris|capital of France\n";
  std::ofstream(output) << "learned|pairs\r\n";

  const auto refused = Import({"--from", "trivia.tcl", input.string(), output.string()});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.output.find(output.string() + " exists already; give --force"), std::string::npos)
      << refused.output;
  // Opening the output for plain writing would already empty it, so the tool has to refuse before
  // that.
  EXPECT_EQ(Contents(output), "learned|pairs\r\n");

  const auto forced = Import({"--from", "trivia.tcl", "--force", input.string(), output.string()});
  EXPECT_EQ(forced.exitCode, 0) << forced.output;
  // The input line has the answer first; the written one has the question first, after a UTF-8
  // byte order mark and with a \r\n end. Nothing of the old "learned|pairs" remains: the file is
  // replaced, not added to.
  EXPECT_EQ(Contents(output), "\xEF\xBB\xBF"
                              "capital of France|Paris\r\n");
}

TEST(ImportToolTest, AnUnreadableInputNamesTheFileAndTheReasonAndWritesNothing) {
  quizzle::testing::TempFolder folder;
  const fs::path missing = folder.path() / "no such file";
  const auto run = Import({"--from", "moxquizz", missing.string(), (folder.path() / "out.dat").string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find(missing.string()), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("No such file or directory"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(folder.path() / "out.dat"));
}

// Another bot's file (the wrong --from) yields no question: nothing is
// written (not even an empty file that a second try would need --force to replace), and the tool
// fails naming the file, after the reasons it skipped what it found.
TEST(ImportToolTest, AnInputWithNoQuestionToWriteFailsAndWritesNothing) {
  struct NoQuestion {
    const char* name;
    std::vector<std::string> options;
    fs::path input;
    const char* skipped;  // what the report says it skipped; empty for nothing
  };
  quizzle::testing::TempFolder folder;
  const fs::path empty = folder.path() / "empty.txt";
  // The braces are needed: with parentheses this would declare a stream variable named empty
  // instead of creating the file.
  std::ofstream{empty};
  // Read as TriviaTime, the trivia.tcl lines have no * before an answer, so all 300 count as "no
  // answer"; the other way round, 1000 lines lack the | separator.
  for (const NoQuestion& wrong : {NoQuestion{"another bot's file",
                                             {"--from", "triviatime"},
                                             Samples / "trivia.tcl" / "trivia.questions",
                                             "Skipped 300:\n  300: no answer\n"},
                                  NoQuestion{"a file of lines read as trivia.tcl's",
                                             {"--from", "trivia.tcl"},
                                             Samples / "triviatime" / "questions",
                                             "  1000: a line without the separator\n"},
                                  NoQuestion{"an empty file", {"--from", "moxquizz"}, empty, ""}}) {
    // The rows share one output path. That works because each of them must leave no file: one
    // written by an earlier row would make the next fail for the existing file instead.
    const fs::path output = folder.path() / "out.dat";
    std::vector<std::string> arguments = wrong.options;
    arguments.insert(arguments.end(), {wrong.input.string(), output.string()});
    const auto run = Import(arguments);
    EXPECT_EQ(run.exitCode, 1) << wrong.name << ": " << run.output;
    EXPECT_NE(run.output.find(wrong.skipped), std::string::npos) << wrong.name << ": " << run.output;
    EXPECT_NE(run.output.find(wrong.input.string() + " holds no question"), std::string::npos)
        << wrong.name << ": " << run.output;
    EXPECT_EQ(run.output.find("Wrote"), std::string::npos) << wrong.name << ": " << run.output;
    EXPECT_FALSE(fs::exists(output)) << wrong.name;
  }
}

// Status 2 marks a wrong command line, apart from the 1 given when the work itself fails. The test
// never creates "a" or "b", so the mistake has to be reported before a missing input is.
TEST(ImportToolTest, AWrongCommandLineSaysWhatIsWrong) {
  struct Wrong {
    std::vector<std::string> arguments;
    const char* says;
  };
  for (const Wrong& wrong : {Wrong{{"a", "b"}, "give the bot's format with --from"},
                             Wrong{{"--from", "eggdrop", "a", "b"}, "unknown format 'eggdrop'"},
                             Wrong{{"--from", "moxquizz", "-s", ";", "a", "b"}, "are for trivia.tcl"},
                             Wrong{{"--from", "trivia.tcl", "-s", "ab", "a", "b"}, "takes one character"},
                             Wrong{{"--from", "trivia.tcl", "a"}, "one INPUT and one OUTPUT"},
                             Wrong{{"--from", "trivia.tcl", "", "b"}, "cannot be empty"}}) {
    const auto run = Import(wrong.arguments);
    EXPECT_EQ(run.exitCode, 2) << wrong.says;
    EXPECT_NE(run.output.find(wrong.says), std::string::npos) << run.output;
  }
  // Searching backwards from position 0 can match only at the start, so this is a prefix test that
  // leaves the version number open.
  EXPECT_EQ(Import({"--version"}).output.rfind("quizzle-import ", 0), 0u);
  EXPECT_EQ(Import({"-h"}).exitCode, 0);
}

}  // namespace
}  // namespace quizzle::import
