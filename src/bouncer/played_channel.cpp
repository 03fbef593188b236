/*
 * Ties one channel's plug-in host and typed-line router to the module's output. Typed lines enter
 * through the router or go straight to the host; either way the result passes through Noted before
 * the caller's callback, so a chosen answer file is reported first.
 */
#include "bouncer/played_channel.h"

#include "hosting/answer_file_choice.h"
#include "hosting/failure_text.h"

namespace quizzle::bouncer {

// The router is built on `plugins_`, so that member must stay declared before it. `output` is held
// by reference and must outlive this object.
PlayedChannel::PlayedChannel(std::string name, ChannelOutput& output, hosting::HostLoop& loop,
                             hosting::PluginFolders folders, const std::vector<std::string>& progIds,
                             const std::string& profile)
    : name_(std::move(name)),
      output_(output),
      plugins_(static_cast<HostSide&>(*this), loop, std::move(folders)),
      router_(
          plugins_, static_cast<HostSide&>(*this), [this](std::string_view text) { output_.Say(name_, text); },
          /*answerAtOnce*/ true) {
  router_.SetCommands({router_.MenuCommand(), router_.ProfileCommand(), router_.HelpCommand()});
  plugins_.Create(progIds);
  plugins_.Start(profile);
}

void PlayedChannel::Typed(std::string line, std::function<void(hosting::PluginSet::Offer)> after) {
  // The callback holds its own copy of the line, because the plug-ins answer after this call may
  // have returned.
  router_.Typed(line, [this, line, after = std::move(after)](hosting::PluginSet::Offer offer) {
    Noted(line, offer);
    if (after) after(offer);
  });
}

void PlayedChannel::OfferTypedLine(std::string line, std::function<void(hosting::PluginSet::Offer)> then) {
  plugins_.OfferTypedLine(line, [this, line, then = std::move(then)](hosting::PluginSet::Offer offer) {
    Noted(line, offer);
    // Called without a test, so `then` must not be empty, unlike `after` in Typed.
    then(offer);
  });
}

void PlayedChannel::Noted(std::string_view line, hosting::PluginSet::Offer offer) {
  // A line the plug-ins did not take changes no answers, so the choice remembered before stays.
  if (offer != hosting::PluginSet::Offer::Taken) return;
  if (const std::optional<std::string> file = hosting::AnswerFileChosenBy(line)) output_.AnswersChosen(name_, *file);
}

void PlayedChannel::ProfileLock(std::string_view pluginName, bool locked) {
  output_.Tell(name_, hosting::ProfileLockLine(pluginName, locked));
}

void PlayedChannel::Error(std::string_view operation, std::int32_t number, std::string_view description) {
  output_.Tell(name_, hosting::FailureLine(operation, number, description));
}

}  // namespace quizzle::bouncer
