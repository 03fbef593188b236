#include <string>

#include "answers/load_answer_file.h"
#include "answers/trivia_folder.h"
#include "chat/colours.h"
#include "commands/typed_commands.h"
#include "platform/failure.h"
#include "timing/timing_fields.h"
#include "timing/timing_settings.h"

namespace quizzle {
namespace {

// Learned pairs go to Custom.dat only once answering is on, so a first load finds none: a
// missing file is an empty one. Any other failure to read it still fails the load.
void LoadLearnedPairs(CommandTarget& target) {
  try {
    LoadAnswerFile(target.answers, target.triviaFolder, CustomFileName);
  } catch (const Failure& failure) {
    if (failure.number() != ErrorNumber::FileNotFound) throw;
  }
}

}  // namespace

void LoadAnswerCommand(std::u16string_view fileName, CommandTarget& target) {
  target.answers.ResetList();
  LoadAnswerFile(target.answers, target.triviaFolder, fileName);
  LoadLearnedPairs(target);
  target.bot.addchat(colour::Green, std::u16string(u"Quizzle Now Loaded: ").append(fileName));
  target.IsLoaded = true;
  target.triviaBots = TrustedBots::Load();
  for (const auto& timing : TimingFields) target.timing.*timing.field = Timer::LoadTiming(timing.key);
}

}  // namespace quizzle
