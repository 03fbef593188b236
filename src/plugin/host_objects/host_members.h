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

}  // namespace quizzle::host_objects
