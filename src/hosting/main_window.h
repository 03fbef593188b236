#pragma once
// The host's main-window object, as plug-ins call it by name:
//   DontSwitchProfiles(pluginName, flag)  a plug-in asks the host to keep the current profile
//   TriviaFolder, SettingsRoot            (properties) the folders the host gives its plug-ins, as
//                                         text; empty for the plug-in's own (hosting/plugin_folders.h)
#include "hosting/dispatch_object.h"
#include "hosting/host_side.h"
#include "hosting/plugin_folders.h"

namespace quizzle::hosting {

class MainWindow final : public DispatchObject {
 public:
  // Starts with one reference, the caller's.
  MainWindow(HostSide& side, PluginFolders folders) : side_(side), folders_(std::move(folders)) {}

 protected:
  std::span<const Member> Members() const override;
  HRESULT Call(DISPID id, WORD flags, std::span<VARIANT> args, VARIANT* result) override;

 private:
  HostSide& side_;
  PluginFolders folders_;
};

}  // namespace quizzle::hosting
