/*
 * Hands each action to the plug-in host or to the typed line router, then calls Settled, which
 * runs the settle callback if one was given. The constructor gives the router its command table
 * and a fallback that says the line in the channel. Quitting is only a flag set by /quit, left for
 * the caller to poll.
 */
#include "chathost/host_session.h"

#include "platform/irc_formatting.h"

namespace quizzle::chathost {

// settle_ is declared before router_, so `!settle_` tests the member already moved into, not the
// emptied parameter; keep that order. The lambdas hold channel and display by reference, so both
// must outlive the session.
HostSession::HostSession(hosting::PluginHost& plugins, hosting::HostSide& side, ChatChannel& channel,
                         HostDisplay& display, bool keepFormatting, std::function<void()> settle)
    : plugins_(plugins),
      display_(display),
      keepFormatting_(keepFormatting),
      settle_(std::move(settle)),
      router_(
          plugins, side, [&channel, &display](std::string_view text) { SayInChannel(channel, display, text, false); },
          /*answerAtOnce*/ !settle_) {
  router_.SetCommands({
      router_.MenuCommand(),
      router_.ProfileCommand(),
      {"/me", "TEXT", "emote TEXT in the channel",
       [&channel, &display](std::string_view text) { SayInChannel(channel, display, text, true); }},
      {"/quit", "", "leave chathost", [this](std::string_view) { quitRequested_ = true; }, /*atOnce*/ true},
      router_.HelpCommand(),
  });
}

void HostSession::Settled() {
  if (settle_) settle_();
}

void HostSession::Start(std::string_view profile) {
  plugins_.Start(std::string(profile));
  Settled();
}

void HostSession::Typed(std::string_view line, std::function<void(hosting::PluginSet::Offer)> after) {
  router_.Typed(std::string(line), std::move(after));
  Settled();
}

void HostSession::Received(hosting::ChatEvent event) {
  if (!keepFormatting_) event.message = platform::StripIrcFormatting(event.message);
  // Shown before the next line moves the event away.
  display_.Incoming(event);
  plugins_.Receive(std::move(event));
  Settled();
}

void HostSession::ClickMenu(std::string_view entry) {
  router_.ClickMenu(std::string(entry));
  Settled();
}

void HostSession::SwitchProfile(std::string_view name) {
  plugins_.SwitchProfile(std::string(name));
  Settled();
}

}  // namespace quizzle::chathost
