#pragma once
// The trivia core: the state the plug-in object owns (the answer list, the answering switch,
// the six timing values, the trusted bots, the Trivia folder, the pending question) and the
// operations the plug-in's callbacks hand to it. Its services (the host's bot object, the random
// source, the blocking sleep) come in from outside, so the core knows no type of the component
// runtime. It lends its state to the recognisers and the typed commands one call at a time.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <utility>

#include "platform/random_source.h"
#include "platform/sleeper.h"
#include "trivia/answers/answer_list.h"
#include "trivia/bot_object.h"
#include "trivia/recognise/pending_strings.h"
#include "trivia/recognise/trusted_bots.h"
#include "trivia/timing/timing.h"

namespace quizzle {

struct CommandContext;
struct RecogniserContext;

class TriviaCore {
 public:
  TriviaCore(std::filesystem::path folder, BotObject& botObject,
             platform::RandomSource& randomSource = platform::SharedRandomSource(),
             platform::Sleeper& blockingSleep = platform::SystemSleeper())
      : triviaFolder_(std::move(folder)), bot_(botObject), random_(randomSource), sleeper_(blockingSleep) {}
  TriviaCore(const TriviaCore&) = delete;
  TriviaCore& operator=(const TriviaCore&) = delete;

  // The plug-in was started: the list is reset to its placeholder.
  void RunPlugin() { answers_.ResetList(); }
  // A typed line: true when it was one of the commands and has been carried out. A failing step
  // throws quizzle::Failure with the steps before it done.
  bool TakeTypedLine(std::u16string_view line);
  // The help-and-status block, when `menuEntry` names the plug-in's entry; a failing line throws
  // quizzle::Failure with the lines before it printed.
  void ShowMenuEntry(std::u16string_view menuEntry);
  // A chat event: channel talk and emotes while answering is on, every other event ignored.
  // Failing steps are passed over.
  void HandleChatEvent(std::int32_t eventId, std::u16string_view sender, std::u16string_view message);

  // Where the files live. A host may give each object its own Trivia folder and settings root;
  // then answer files it lacks come from `sharedFolder` (the folder beside the module; empty: the
  // host gave no folder), and a name typed to "/loadanswer" never leaves those folders. An empty
  // `settingsRoot` is the user's own settings store.
  void UseFolders(std::filesystem::path triviaFolder, std::filesystem::path sharedFolder,
                  std::filesystem::path settingsRoot);

  // The known questions and their answers, as loaded and learned.
  const AnswerList& Answers() const noexcept { return answers_; }

 private:
  RecogniserContext Recognising() noexcept;
  CommandContext Commanding() noexcept;

  AnswerList answers_;
  bool isLoaded_ = false;  // answering on
  TimingValues timing_;
  TrustedBots triviaBots_;  // who may ask (empty: anyone); read at "/loadanswer", set by "/triviabot"
  std::filesystem::path triviaFolder_;
  std::filesystem::path sharedFolder_;
  std::filesystem::path settingsRoot_;
  // This object's own: a question asked in one object's channel is never learned from another's.
  PendingStrings pending_;

  BotObject& bot_;
  platform::RandomSource& random_;
  platform::Sleeper& sleeper_;
};

}  // namespace quizzle
