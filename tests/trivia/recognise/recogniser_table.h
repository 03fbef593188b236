#pragma once
// A recogniser fixture fed one row of a table. A row names the bots it trusts, the question the
// trivia bot has pending before it, and what is pending and learned after it.
#include <gtest/gtest.h>

#include <string>

#include "known_entries.h"
#include "recogniser_fixture.h"

namespace quizzle::testing {

template <class Case>
class RecogniserTable : public RecogniserTest, public ::testing::WithParamInterface<Case> {
 protected:
  // The known entries loaded, the row's bots trusted and its question asked by the trivia bot.
  RecogniserContext Arrange(const Case& c) {
    Load(KnownEntries);
    triviaBots = TrustedBots(c.trusted);
    if (!c.pendingBefore.empty()) AskedByTriviaBot(c.pendingBefore);
    return Context();
  }

  // The row's question pending, asked by the trivia bot if it was pending before and by the
  // row's sender if it is new; no answer is ever left pending.
  void ExpectPending(const Case& c) const {
    EXPECT_EQ(pending.PendingQuestion, c.pendingAfter);
    const std::u16string asker = c.pendingAfter.empty() ? u"" : c.pendingAfter == c.pendingBefore ? Asker : c.sender;
    EXPECT_EQ(pending.PendingQuestionSender, asker) << "who asked the pending question";
    EXPECT_EQ(pending.PendingAnswer, u"");
  }

  // `learned` added to the list and to Custom.dat, or neither touched when it is "".
  void ExpectLearned(const std::u16string& learned) const {
    EXPECT_EQ(Entries(), EntriesAfter(learned));
    EXPECT_EQ(CustomText(), CustomLineFor(learned));
  }
};

}  // namespace quizzle::testing
