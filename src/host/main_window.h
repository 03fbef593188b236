#pragma once
// The host's main-window object, as plug-ins call it by name:
//   DontSwitchProfiles(pluginName, flag)  a plug-in asks the host to keep the current profile
#include "host/dispatch_object.h"
#include "host/host_display.h"

namespace quizzle::chathost {

class MainWindow final : public DispatchObject {
 public:
  // Starts with one reference, the caller's.
  explicit MainWindow(HostDisplay& display) : display_(display) {}

 protected:
  std::span<const Member> Members() const override;
  HRESULT Call(DISPID id, WORD flags, std::span<VARIANT> args, VARIANT* result) override;

 private:
  HostDisplay& display_;
};

}  // namespace quizzle::chathost
