#pragma once
// The host's main-window object, as plug-ins call it by name:
//   DontSwitchProfiles(pluginName, flag)  a plug-in asks the host to keep the current profile
#include "hosting/dispatch_object.h"
#include "hosting/host_side.h"

namespace quizzle::hosting {

class MainWindow final : public DispatchObject {
 public:
  // Starts with one reference, the caller's.
  explicit MainWindow(HostSide& side) : side_(side) {}

 protected:
  std::span<const Member> Members() const override;
  HRESULT Call(DISPID id, WORD flags, std::span<VARIANT> args, VARIANT* result) override;

 private:
  HostSide& side_;
};

}  // namespace quizzle::hosting
