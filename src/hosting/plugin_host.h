#pragma once
// The plug-ins as the host's thread sees them: every call is queued to the plug-in apartment and
// returns at once, so the host's loop never waits for a plug-in (plug-ins of this kind may sleep
// inside MessageReceive while they "type"). The calls run on the apartment in the order they
// were made; what the plug-ins report and what they call on the host objects reaches `side`
// through `loop`, on the host's thread, in the order it happened. Results a caller asked for
// (`then`) come the same way, after the effects of their call.
//
// Calls made together (in one turn of the host's loop) cross to the apartment in one hand-off, and
// run in the order of hosting/call_queue.h: what the user did goes ahead of waiting channel
// events, and channel events that waited too long are dropped, with a notice per burst.
//
// Ending: Shutdown stops the hand-back at once, drops calls not yet started, then releases every
// plug-in and the host objects on the apartment, waiting at most `limit` for a call that is
// still running. When that call outlasts the limit, its plug-in is not released and the
// apartment thread is left behind: Shutdown returns false, and the host should end its process
// without unloading modules (for instance with _Exit).
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hosting/apartment.h"
#include "hosting/host_loop.h"
#include "hosting/host_side.h"
#include "hosting/plugin_set.h"

namespace quizzle::hosting {

class FdWaker;

class PluginHost {
 public:
  // `folders`: where the plug-ins created here keep their files (empty: their own defaults).
  // `bound`: how long channel events may wait for the plug-ins.
  PluginHost(HostSide& side, HostLoop& loop, PluginFolders folders = {}, ChannelBound bound = {});
  PluginHost(const PluginHost&) = delete;
  PluginHost& operator=(const PluginHost&) = delete;
  // Shuts down without a time limit, unless Shutdown ran already.
  ~PluginHost();

  // Creates the classes, in order; a class that cannot be created is reported as an error.
  void Create(std::vector<std::string> progIds);
  // RunPlugin, both menus, then ProfileSwitch to `profile`, for every plug-in.
  void Start(std::string profile);
  // ProfileSwitch with the bot object of `profile` (made on first use; Index is its place in
  // order of first use).
  void SwitchProfile(std::string profile);
  const std::string& CurrentProfile() const { return profile_; }
  // The calls queued from now on come from `origin` (the host's word for a channel or a buffer);
  // the host's EffectsFrom hears it before the effects of such a call. An answer (`then`) runs
  // with the origin of its call, so what it queues comes from there too.
  void SetOrigin(std::string origin) { origin_ = std::move(origin); }

  // MessageReceive on every plug-in: a channel event, which may be dropped when it waits too long.
  // Formatting is stripped on the apartment, so a busy channel costs the host's thread little more
  // than the hand-over of its lines' bytes.
  void Receive(ChatEvent event, IrcFormatting formatting = IrcFormatting::Keep);
  // MessageSend on each plug-in in turn until one takes the line.
  void OfferTypedLine(std::string line, std::function<void(PluginSet::Offer)> then);
  // MenuClicked on the plug-ins that added `entry`; `then` learns whether any had.
  void ClickMenu(std::string entry, std::function<void(bool found)> then);
  void ListMenuEntries(std::function<void(std::vector<std::string>)> then);

  // `then` runs on the host's thread once every call queued so far has returned and handed back
  // its effects, before the effects of any call queued after it: a mark in the order of calls
  // (what a Send belongs to, or the moment the calls are done).
  void WhenIdle(std::function<void()> then);
  // Hands the calls queued so far to the apartment at once, then waits until all have returned.
  // Effects may still wait in the loop.
  void WaitIdle();

  // May be called more than once; the first call counts.
  void BeginShutdown();
  bool FinishShutdown(std::chrono::milliseconds limit);
  bool Shutdown(std::chrono::milliseconds limit) {
    BeginShutdown();
    return FinishShutdown(limit);
  }

 private:
  class HandBack;
  // A question of the user's (a typed line, a menu): it goes ahead of waiting channel events.
  template <typename Result>
  void Ask(std::function<Result(PluginSet&)> question, std::function<void(Result)> then);
  // `work(PluginSet&)` is wrapped once, so a call costs the host's thread one allocation.
  template <typename Work>
  void Call(CallKind kind, Work work);
  // Hands the calls made since the last hand-off to the apartment.
  void Flush();

  // What the apartment's work holds: the plug-ins (touched on the apartment's thread only) and
  // the hand-back their host objects report to, which lives as long as they do.
  struct Inside {
    std::shared_ptr<HandBack> handBack;
    std::unique_ptr<PluginSet> plugins;
    std::string name;  // of the first plug-in class created ("Quizzle"), for the kit's notices
  };
  std::shared_ptr<Inside> inside_;
  std::string profile_ = "Default";
  std::string origin_;
  std::vector<QueuedCall> unsent_;  // calls made on the host's thread since the last hand-off
  Apartment apartment_;             // last: its thread ends before the rest goes
  bool shutDown_ = false;
};

// Shuts `hosts` down side by side: all begin at once, then together they wait at most `limit`.
// False when a call outlasted it.
bool ShutdownTogether(const std::vector<PluginHost*>& hosts, std::chrono::milliseconds limit);

// For hosts that play a script (replays, the demo, tests): waits for every queued call and runs
// the effects it handed back, until neither is left. Afterwards everything a line caused is done.
void Settle(PluginHost& plugins, FdWaker& loop);

}  // namespace quizzle::hosting
