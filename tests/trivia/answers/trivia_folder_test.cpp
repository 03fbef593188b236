/*
 * Checks how the path of the trivia folder follows from the module's path, and how file names are
 * joined to it.
 */
#include "trivia/answers/answer_files.h"

#include <gtest/gtest.h>

namespace quizzle {
namespace {

TEST(TriviaFolderTest, BesideTheModuleFile) {
  EXPECT_EQ(TriviaFolder("/opt/bot/plugins/Quizzle.so"), "/opt/bot/plugins/Trivia");
}

TEST(TriviaFolderTest, FileNameJoinedAsTyped) {
  const struct {
    std::u16string_view name;
    const char* file;
  } cases[] = {
      {u"quiz.txt", "/p/Trivia/quiz.txt"},
      {u"films/1980s.txt", "/p/Trivia/films/1980s.txt"},
      {u"/abs.txt", "/p/Trivia//abs.txt"},  // stays inside the folder
      {u"Caf\u00E9.txt", "/p/Trivia/Caf\xC3\xA9.txt"},
  };
  // Compared as text through native(), because path equality ignores a doubled separator and would
  // not tell "/p/Trivia//abs.txt" from "/p/Trivia/abs.txt".
  for (const auto& c : cases) EXPECT_EQ(TriviaFile("/p/Trivia", c.name).native(), c.file);
}

}  // namespace
}  // namespace quizzle
