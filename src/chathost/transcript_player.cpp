/*
 * Turns each transcript action into one call on the session, or on the supplied wait function. The
 * lambdas are merged into a single visitor, so an action type added to the variant without a
 * lambda here does not compile.
 */
#include "chathost/transcript_player.h"

namespace quizzle::chathost {
namespace {

template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

void PlayTranscript(const std::vector<TranscriptAction>& actions, HostSession& session, const std::string& channel,
                    const std::function<void(std::int32_t milliseconds)>& wait) {
  const auto play = Overloaded{
      [&](const StartAction& a) { session.Start(a.profile); },
      [&](const ProfileAction& a) { session.SwitchProfile(a.profile); },
      [&](const TypeAction& a) { session.Typed(a.text); },
      [&](const ChatEventAction& a) {
        session.Received({a.eventId, a.sender, a.text, channel});
      },
      [&](const MenuAction& a) { session.ClickMenu(a.entry); },
      [&](const WaitAction& a) { wait(a.milliseconds); },
  };
  for (const TranscriptAction& action : actions) {
    // Checked before every action, so a typed /quit also skips a wait that follows it.
    if (session.QuitRequested()) return;
    std::visit(play, action);
  }
}

}  // namespace quizzle::chathost
