#pragma once
// One plug-in object created in the sandbox, with the host's two objects and the calls a host
// makes, by name.
#include "recording_host.h"
#include "registered_module.h"

namespace quizzle::testing {

inline constexpr LONG TalkEvent = 5;
inline constexpr LONG EmoteEvent = 23;

class PluginFixture : public RegisteredModule {
 protected:
  void SetUp() override;
  void TearDown() override;

  CallResult RunPlugin(SAFEARRAY** info);
  CallResult ProfileSwitch(RecordingHostObject& newBot);
  // RunPlugin and ProfileSwitch, then forgets what the bot saw.
  void Start();
  CallResult Typed(std::u16string_view line);
  // True when the typed line was the plug-in's command and it succeeded.
  bool Command(std::u16string_view line);
  void Receive(LONG eventId, std::u16string_view sender, std::u16string_view message);
  CallResult Click(std::u16string_view menuName);
  // Releases the object and creates a new one, started again.
  void Recreate();

  RecordingHostObject mainWindow;
  RecordingHostObject bot;
  IDispatch* plugin = nullptr;
};

}  // namespace quizzle::testing
