#pragma once
// The question files of the trivia bots that channels run, read the way each bot reads them,
// and turned into the pairs that Quizzle's answer files hold: each question as the bot shows it
// in the channel (and as Quizzle reads it back from that line), with the answer the bot accepts.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quizzle::import {

enum class BotFormat { TriviaTcl, MoxQuizz, TriviaTime, BogusTrivia };

// The format named on the command line ("trivia.tcl", "moxquizz", "triviatime", "bogustrivia").
std::optional<BotFormat> BotFormatNamed(std::string_view name) noexcept;

struct ImportOptions {
  BotFormat format = BotFormat::TriviaTcl;
  // trivia.tcl 1.3 lets its operator choose the separator and whether the question comes first;
  // 1.2 always reads answer|question.
  char16_t separator = u'|';
  bool questionFirst = false;
};

struct ImportedPair {
  std::u16string question;
  std::u16string answer;
};

struct Conversion {
  std::vector<ImportedPair> pairs;                // in file order
  std::map<std::u16string, std::size_t> skipped;  // how many entries, by the reason they were left out
  std::size_t SkippedCount() const noexcept;
};

// The whole decoded file, line ends of any kind included.
Conversion ConvertQuestionFile(std::u16string_view text, const ImportOptions& options);

}  // namespace quizzle::import
