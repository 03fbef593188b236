#pragma once
// The trivia core: the state the plug-in object owns (the answer list, the answering switch,
// the six timing values, the trusted bots, the Trivia folder) and the operations the plug-in's
// callbacks hand to it. Its services (the host's bot object, the random source, the blocking
// sleep) come in from outside, so the core knows no type of the component runtime.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <utility>

#include "trivia/answers/answer_list.h"
#include "trivia/bot_object.h"
#include "platform/random_source.h"
#include "platform/sleeper.h"
#include "trivia/recognise/recognisers.h"
#include "trivia/recognise/trusted_bots.h"
#include "trivia/timing/timing.h"

namespace quizzle {

class TriviaCore {
 public:
  TriviaCore(std::filesystem::path folder, BotObject& botObject,
             platform::RandomSource& randomSource = platform::SharedRandomSource(),
             platform::Sleeper& blockingSleep = platform::SystemSleeper())
      : triviaFolder(std::move(folder)), bot(botObject), random(randomSource), sleeper(blockingSleep) {}
  TriviaCore(const TriviaCore&) = delete;
  TriviaCore& operator=(const TriviaCore&) = delete;

  // The plug-in was started: the list is reset to its placeholder.
  void RunPlugin() { AnswerList.ResetList(); }
  // A typed line: True when it was one of the commands and has been carried out. A failing step
  // throws quizzle::Failure with the steps before it done.
  bool MessageSend(std::u16string_view Message);
  // The help-and-status block, when `MenuName` names the plug-in's entry; a failing line throws
  // quizzle::Failure with the lines before it printed.
  void MenuClicked(std::u16string_view MenuName);
  // A chat event: channel talk and emotes while answering is on, every other event ignored.
  // Failing steps are passed over.
  void MessageReceive(std::int32_t EventID, std::u16string_view Username, std::u16string_view Message);

  // The state, which the recognisers and the typed commands work on.
  quizzle::AnswerList AnswerList;
  bool IsLoaded = false;
  TimingValues timing;
  TrustedBots triviaBots;  // who may ask (empty: anyone); read at "/loadanswer", set by "/triviabot"
  // Where the files live. A host may give each object its own Trivia folder and settings root;
  // then answer files it lacks come from `sharedFolder` (the folder beside the module), and a
  // name typed to "/loadanswer" never leaves those folders.
  std::filesystem::path triviaFolder;
  std::filesystem::path sharedFolder;  // empty: the host gave no folder
  std::filesystem::path settingsRoot;  // empty: the user's own settings store

  BotObject& bot;
  platform::RandomSource& random;
  platform::Sleeper& sleeper;
  PendingStrings& pending = SharedPending();  // module-wide: every object shares one
};

}  // namespace quizzle
