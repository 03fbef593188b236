// quizzle-import: turns a trivia bot's question file into a Quizzle answer file, so that
// Quizzle answers that bot's questions.
#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "import/bot_question_files.h"
#include "import/question_file_text.h"
#include "quizzle_version.h"
#include "platform/utf16.h"
#include "platform/whole_file.h"
#include "trivia/answers/answer_line.h"

namespace {

using quizzle::import::BotFormat;
using quizzle::import::ImportOptions;

constexpr int Failed = 1;
constexpr int Misused = 2;

constexpr std::string_view Usage =
    "Usage: quizzle-import --from FORMAT [OPTION]... INPUT OUTPUT\n"
    "Converts a trivia bot's question file INPUT into the Quizzle answer file OUTPUT.\n"
    "\n"
    "  -f, --from FORMAT      the bot that reads INPUT: trivia.tcl, moxquizz, triviatime, bogustrivia\n"
    "  -s, --separator CHAR   trivia.tcl: the character between answer and question (default |)\n"
    "  -q, --question-first   trivia.tcl: each line holds the question first, then the answer\n"
    "      --force            replace OUTPUT if it exists\n"
    "  -h, --help             show this help and exit\n"
    "  -V, --version          show the version and exit\n"
    "\n"
    "Entries that cannot be answered from the channel or written whole are skipped and counted.\n"
    "Exit status: 0 when OUTPUT was written, 1 when it was not (INPUT unreadable or holding no question\n"
    "to write, OUTPUT existing or unwritable), 2 for a wrong command line.\n";

// Filled only by ParseCommandLine, which returns it once the checks on the whole command line have
// passed.
struct CommandLine {
  ImportOptions options;
  std::string formatName;  // as the user typed it
  bool force = false;
  std::filesystem::path input;
  std::filesystem::path output;
};

// Ends the process, so callers go on after a check knowing that it held; ParseCommandLine relies
// on this before it dereferences `format`.
[[noreturn]] void Misuse(const std::string& problem) {
  std::fprintf(stderr, "quizzle-import: %s\nTry 'quizzle-import --help'.\n", problem.c_str());
  std::exit(Misused);
}

char16_t SeparatorFrom(const char* text) {
  const std::u16string separator = quizzle::platform::FromUtf8(text);
  // Counts UTF-16 units, because the reader splits on a single char16_t: an empty argument is
  // refused, and so is a character beyond U+FFFF, which takes two units.
  if (separator.size() != 1) Misuse("--separator takes one character, not '" + std::string(text) + "'");
  return separator.front();
}

CommandLine ParseCommandLine(int argc, char** argv) {
  // Lies above any character value, so the long-only --force cannot be mistaken for a short option
  // letter in the switch.
  enum { ForceOption = 1000 };
  static const option longOptions[] = {{"from", required_argument, nullptr, 'f'},
                                       {"separator", required_argument, nullptr, 's'},
                                       {"question-first", no_argument, nullptr, 'q'},
                                       {"force", no_argument, nullptr, ForceOption},
                                       {"help", no_argument, nullptr, 'h'},
                                       {"version", no_argument, nullptr, 'V'},
                                       {nullptr, 0, nullptr, 0}};
  CommandLine line;
  std::optional<BotFormat> format;
  // Notes that -s or -q was given. Whether they fit the format is judged after the loop, since
  // --from may come later on the line.
  bool triviaTclOrder = false;
  int option;
  while ((option = ::getopt_long(argc, argv, "f:s:qhV", longOptions, nullptr)) != -1) {
    switch (option) {
      case 'f':
        // `optarg` is set here and for 's', as both options are declared with a required argument.
        // When --from is repeated, the last one counts.
        format = quizzle::import::BotFormatNamed(optarg);
        if (!format) Misuse("unknown format '" + std::string(optarg) + "'");
        line.formatName = optarg;
        break;
      case 's':
        line.options.separator = SeparatorFrom(optarg);
        triviaTclOrder = true;
        break;
      case 'q':
        line.options.questionFirst = true;
        triviaTclOrder = true;
        break;
      case ForceOption: line.force = true; break;
      // Leaves at once, so --help and --version work without --from or file names; a wrong option
      // earlier on the line is still reported first.
      case 'h': std::fputs(Usage.data(), stdout); std::exit(EXIT_SUCCESS);
      case 'V': std::puts("quizzle-import " QUIZZLE_VERSION); std::exit(EXIT_SUCCESS);
      // getopt_long has already printed what was wrong with the option, so only the hint is added.
      default: std::fputs("Try 'quizzle-import --help'.\n", stderr); std::exit(Misused);
    }
  }
  if (!format) Misuse("give the bot's format with --from");
  if (triviaTclOrder && *format != BotFormat::TriviaTcl) Misuse("--separator and --question-first are for trivia.tcl");
  // `optind` is now the first argument that is no option: for "quizzle-import -f moxquizz in out",
  // argc is 5 and optind 3, which leaves the two names.
  if (argc - optind != 2) Misuse("give one INPUT and one OUTPUT file");
  if (*argv[optind] == '\0' || *argv[optind + 1] == '\0') Misuse("a file name cannot be empty");
  line.options.format = *format;
  line.input = argv[optind];
  line.output = argv[optind + 1];
  return line;
}

// The answer file's text, UTF-8 with its mark so that every script reads back as written.
struct AnswerFile {
  std::string bytes = "\xEF\xBB\xBF";
  std::size_t written = 0;
};

// Turns the pairs into answer lines in file order. It takes the conversion by non-const reference
// because a pair that cannot be written is added to the same `skipped` counts that the reading
// began, so the final report covers both stages.
AnswerFile WriteEntries(quizzle::import::Conversion& conversion) {
  AnswerFile file;
  for (const quizzle::import::ImportedPair& pair : conversion.pairs) {
    const quizzle::AnswerLine line = quizzle::AnswerLineFor(pair.question, pair.answer);
    if (line.text.empty()) {
      ++conversion.skipped[line.whyNot];
      continue;
    }
    // Nothing is put between entries here, so each line's text must bring its own line end.
    file.bytes += quizzle::platform::ToUtf8(line.text);
    ++file.written;
  }
  return file;
}

// Prints the total, then one row for each reason in the map's sorted order: two entries without an
// answer and one without a question give "Skipped 3:", then "2: no answer" and "1: no question".
void ReportSkipped(const quizzle::import::Conversion& conversion) {
  if (conversion.skipped.empty()) return;
  std::printf("Skipped %zu:\n", conversion.SkippedCount());
  for (const auto& [reason, count] : conversion.skipped) {
    std::printf("  %zu: %s\n", count, quizzle::platform::ToUtf8(reason).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(argc, argv);
  std::error_code unknown;
  // Asks about the name itself without following a link, so a symbolic link whose target is gone
  // counts as existing too. The error code keeps a failed query from throwing, which matters
  // because this stands outside the try block; after such a failure the conversion goes ahead and
  // the write has to report the trouble.
  if (!line.force && std::filesystem::exists(std::filesystem::symlink_status(line.output, unknown))) {
    std::fprintf(stderr, "quizzle-import: %s exists already; give --force to replace it.\n", line.output.c_str());
    return Failed;
  }
  try {
    quizzle::import::Conversion conversion =
        quizzle::import::ConvertQuestionFile(quizzle::import::ReadQuestionFile(line.input), line.options);
    const AnswerFile file = WriteEntries(conversion);
    // Covers both a file that gave no pairs and one whose pairs were all refused by WriteEntries.
    if (file.written == 0) {
      // Most often another bot's file, or the wrong trivia.tcl order: an empty answer file would
      // only answer nothing, and stand in the way of the next try.
      ReportSkipped(conversion);
      std::fprintf(stderr, "quizzle-import: %s holds no question to write as %s; %s was not written.\n",
                   line.input.c_str(), line.formatName.c_str(), line.output.c_str());
      return Failed;
    }
    // The whole text is ready in memory before OUTPUT is touched, so a failure in reading or
    // converting leaves it alone. The --force choice is passed on as well, because a file may have
    // appeared since the check above.
    quizzle::platform::WriteWholeFile(
        line.output, file.bytes,
        line.force ? quizzle::platform::ExistingFile::Replace : quizzle::platform::ExistingFile::Keep);
    // Reached only when the write has not thrown, so success is never announced for a file that
    // failed.
    std::printf("Wrote %zu question%s to %s.\n", file.written, file.written == 1 ? "" : "s", line.output.c_str());
    ReportSkipped(conversion);
    return EXIT_SUCCESS;
  } catch (const std::exception& failure) {
    // Failures in reading, converting and writing all end here with their own message and the exit
    // status 1 that the usage text promises.
    std::fprintf(stderr, "quizzle-import: %s\n", failure.what());
    return Failed;
  }
}
