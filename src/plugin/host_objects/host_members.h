#pragma once
// The members of the host's objects that the plug-in calls by name at run time. Each call throws
// quizzle::Failure when the object has not been handed over, lacks the member or reports an error.
#include <cstdint>
#include <string>
#include <string_view>

#include "automation/com_runtime.h"

namespace quizzle::host_objects {

void addchat(IDispatch* objBot, std::int32_t colour, std::u16string_view text);
void Send(IDispatch* objBot, std::u16string_view text);
// The current profile's name as text; empty when the host gives no value.
std::u16string Profile(IDispatch* objBot);
void DontSwitchProfiles(IDispatch* frmMain, std::u16string_view moduleName, bool flag);

// A folder the host gives this object for its files: the main window's text property `member`
// (TriviaFolder, SettingsRoot). Empty, never a failure, when the host has no such member, gives
// no text or fails in it: the plug-in then keeps its own place, as with hosts that know none.
std::u16string HostFolder(IDispatch* frmMain, std::u16string_view member);

}  // namespace quizzle::host_objects
