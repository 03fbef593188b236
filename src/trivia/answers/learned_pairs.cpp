/*
 * Turns a question and its answer into one line of text and keeps the pair in two places, the list
 * in memory and a file on disk. LearnPair asks WhyNotKept first, and that verdict decides both
 * whether the list grows and whether SaveToCustom runs. WhyNotKept and SaveToCustom each build the
 * line with AnswerLineFor, where an empty text means no line can be written and whyNot says why.
 */
#include "trivia/answers/learned_pairs.h"

#include <string>

#include "platform/failure.h"
#include "platform/text_file.h"
#include "platform/utf16.h"
#include "trivia/answers/answer_files.h"
#include "trivia/answers/answer_line.h"

namespace quizzle {
namespace {

// The encoding check and the append both take their path from here, so the file tested is the file
// written.
std::filesystem::path CustomFile(const std::filesystem::path& triviaFolder) {
  return TriviaFile(triviaFolder, CustomFileName);
}

}  // namespace

std::optional<std::u16string> LearnPair(AnswerList& list, const std::filesystem::path& triviaFolder,
                                        std::u16string_view question, std::u16string_view answer,
                                        const std::function<void()>& betweenSteps) {
  // Learning happens inside a chat event, which must never fail: each step that cannot be
  // completed is passed over and the next one runs.
  std::optional<std::u16string> whyNot;
  // If the check itself fails, whyNot stays empty and the pair goes on as if it could be kept;
  // SaveToCustom then builds the line again and rejects an empty one.
  Guarded([&] { whyNot = WhyNotKept(triviaFolder, question, answer); });
  if (!whyNot) {
    Guarded([&] {
      std::u16string entry;
      // The 1 is for the '|': a question of 5 units and an answer of 3 need 9.
      entry.reserve(question.size() + 1 + answer.size());
      entry.append(question).append(u"|").append(answer);
      list.AppendEntry(entry);
    });
  }
  // Runs for a refused pair too, before its reason is returned.
  if (betweenSteps) Guarded(betweenSteps);
  if (whyNot) return u"Not learned: " + *whyNot + u".";
  const std::optional<Failure> refused = Guarded([&] { SaveToCustom(triviaFolder, question, answer); });
  if (!refused) return std::nullopt;
  std::optional<std::u16string> problem;
  // Building this text can fail as well; problem then stays empty and the fixed sentence below is
  // used.
  Guarded([&] { problem = u"Could not save to Custom.dat: " + platform::FromUtf8(refused->what()); });
  if (!problem) problem = u"Could not save to Custom.dat.";
  return problem;
}

std::optional<std::u16string> WhyNotKept(const std::filesystem::path& triviaFolder, std::u16string_view question,
                                         std::u16string_view answer) {
  const AnswerLine line = AnswerLineFor(question, answer);
  if (line.text.empty()) return line.whyNot;
  if (!platform::AppendKeepsText(CustomFile(triviaFolder), line.text)) {
    return u"Custom.dat's encoding cannot hold all its characters (a Custom.dat that starts with the "
           u"UTF-8 byte-order mark keeps them)";
  }
  return std::nullopt;
}

void SaveToCustom(const std::filesystem::path& triviaFolder, std::u16string_view question, std::u16string_view answer) {
  const AnswerLine line = AnswerLineFor(question, answer);
  if (line.text.empty()) {
    throw Failure(ErrorNumber::DeviceIo, "Not written to Custom.dat: " + platform::ToUtf8(line.whyNot) + ".");
  }
  // One append of the whole line, so two writers never interleave inside it.
  platform::AppendText(CustomFile(triviaFolder), line.text);
}

}  // namespace quizzle
