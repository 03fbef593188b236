// Questions crafted to collide under the index's former, unkeyed hash: they must cost the keyed
// index no more than any other questions, whether learned one by one or loaded together.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>

#include "platform/utf16.h"
#include "support/colliding_questions.h"
#include "trivia/answers/answer_list.h"
#include "trivia/answers/question_index.h"

namespace quizzle::testing {
namespace {

constexpr std::size_t Crafted = std::size_t{1} << 16;

const CollidingQuestions& Questions() {
  static const CollidingQuestions questions;
  return questions;
}

TEST(CraftedQuestions, CollideUnderTheFormerHash) {
  std::set<std::u16string> distinct;
  for (std::size_t n = 0; n < Crafted; ++n) {
    const std::u16string question = Questions().Question(n);
    ASSERT_EQ(question.size(), CollidingQuestions::Length);
    ASSERT_EQ(UnkeyedHash(question), UnkeyedHash(Questions().Question(0))) << "question " << n;
    distinct.insert(question);
  }
  EXPECT_EQ(distinct.size(), Crafted);
}

// Were the slots chosen by the former hash, every crafted question would join one run of 65,536
// slots. At half full, a run of random slots is rarely longer than about 60.
TEST(CraftedQuestions, SpreadOverTheTableWhetherAddedOneByOneOrTogether) {
  for (const bool together : {false, true}) {
    AnswerList list;
    list.ResetList();
    QuestionIndex index;
    index.Reserve(Crafted);
    for (std::size_t n = 0; n < Crafted; ++n) {
      list.AppendEntry(Questions().Question(n) + u"|" + platform::FromUtf8(std::to_string(n)));
      if (!together) index.Add(list, n);
    }
    if (together) index.AddAll(list, 0, [](std::size_t) {});
    EXPECT_LT(index.LongestProbe(), 200u) << (together ? "together" : "one by one");
    for (std::size_t n = 0; n < Crafted; n += 97) {
      ASSERT_EQ(index.Find(list, Questions().Question(n)), n) << "question " << n;
    }
    std::u16string nearMiss = Questions().Question(5);
    nearMiss[3] = u'-';
    EXPECT_EQ(index.Find(list, nearMiss), std::nullopt);
  }
}

}  // namespace
}  // namespace quizzle::testing
