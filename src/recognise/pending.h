#pragma once
// The question waiting for its answer, shared by the talk and emote recognisers and by every
// plug-in object in the process. Empty means nothing is pending.
#include <string>

namespace quizzle {

struct PendingStrings {
  std::u16string PendingQuestion;
  std::u16string PendingQuestionSender;  // who asked it; only they may reveal its answer
  std::u16string PendingAnswer;
};

PendingStrings& SharedPending();

}  // namespace quizzle
