#pragma once
#include <filesystem>

#include "answers/answer_list.h"
#include "chat/bot_object.h"
#include "platform/random_source.h"
#include "platform/sleeper.h"
#include "recognise/pending.h"
#include "recognise/trusted_bots.h"
#include "timing/timing_values.h"

namespace quizzle {

// What a recogniser works on for one chat event.
struct RecogniserContext {
  AnswerList& answers;
  const TimingValues& timing;
  const TrustedBots& triviaBots;
  BotObject& bot;
  std::filesystem::path triviaFolder;
  platform::RandomSource& random;
  platform::Sleeper& sleeper;
  PendingStrings& pending;
};

}  // namespace quizzle
