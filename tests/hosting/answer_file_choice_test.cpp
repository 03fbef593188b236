// Which answer file a typed line the plug-ins took chose: what a host remembers and types again at
// the next start, so it must read the line as the plug-in does.
#include <gtest/gtest.h>

#include "hosting/answer_file_choice.h"

namespace quizzle::hosting {
namespace {

TEST(AnswerFileChoice, ReadsTheLineAsThePluginDoes) {
  const struct {
    std::string_view line;
    std::optional<std::string> chosen;
  } cases[] = {
      {"/loadanswer my quiz.dat", "my quiz.dat"},  // the name is all after the first blank
      {"/LoadAnswer Quiz.DAT", "Quiz.DAT"},        // the word in any case, the name as typed
      {"/loadanswer  lead.dat", " lead.dat"},
      {"/stopanswer", ""},
      {"/STOPANSWER now", ""},
      {"/loadanswer", std::nullopt},  // no name: the load fails, nothing was chosen
      {"/loadanswerx a.dat", std::nullopt},
      {"/times 1 2 3 4 5 6", std::nullopt},
      {"loadanswer a.dat", std::nullopt},
  };
  for (const auto& [line, chosen] : cases) EXPECT_EQ(AnswerFileChosenBy(line), chosen) << line;
  EXPECT_EQ(LoadAnswerLine("my quiz.dat"), "/loadanswer my quiz.dat");
}

}  // namespace
}  // namespace quizzle::hosting
