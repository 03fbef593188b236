#pragma once
// The plug-ins a host runs and the host objects it hands them. Every call goes by member name;
// a call that fails shows its error number and description instead of stopping the host.
// Not thread-safe: a PluginSet lives on the plug-in apartment's thread (PluginHost sees to it),
// and what it reports goes to a HostSide that hands the effects back to the host's thread.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "automation/com_ref.h"
#include "automation/com_runtime.h"
#include "automation/variant.h"
#include "hosting/chat_event.h"
#include "hosting/host_side.h"
#include "hosting/plugin_folders.h"

namespace quizzle::hosting {

class PluginSet {
 public:
  explicit PluginSet(HostSide& side, PluginFolders folders = {});
  PluginSet(const PluginSet&) = delete;
  PluginSet& operator=(const PluginSet&) = delete;
  // Releases every plug-in, then the host objects.
  ~PluginSet();

  // Creates the class named by `progId`; false (and the error shown) when it cannot.
  bool Create(const std::string& progId);

  // RunPlugin (showing the information lines), both menus (remembering the entries), then
  // ProfileSwitch to `profile`.
  void Start(std::string_view profile);
  void SwitchProfile(std::string_view profile);
  const std::string& CurrentProfile() const { return profile_; }

  enum class Offer {
    Taken,     // a plug-in's MessageSend returned True
    Declined,  // every plug-in returned False (or has no MessageSend)
    Failed,    // none took it, and at least one failed on it with an error of its own (shown)
  };
  // Offers the line to each plug-in's MessageSend in turn.
  Offer OfferTypedLine(std::string_view line);
  void Receive(const ChatEvent& event);
  // MenuClicked on the plug-in that added `entry`; false when none did.
  bool ClickMenu(std::string_view entry);
  std::vector<std::string> MenuEntries() const;

  void ReleaseAll();

 private:
  struct Plugin {
    std::string progId;
    automation::ComRef<IDispatch> object;
    std::vector<std::string> menuEntries;
  };
  // Shows the failure; true when the call succeeded.
  bool Succeeded(std::u16string_view member, HRESULT hr, const EXCEPINFO& error);
  HRESULT Invoke(Plugin& plugin, std::u16string_view member, std::span<automation::Variant> args,
                 VARIANT* result = nullptr);

  HostSide& side_;
  automation::ComRef<IDispatch> mainWindow_;
  struct Profile {
    std::string name;
    automation::ComRef<IDispatch> bot;
  };
  std::vector<Profile> profiles_;  // a profile's index is its place here
  std::string profile_;
  std::vector<Plugin> plugins_;
};

}  // namespace quizzle::hosting
