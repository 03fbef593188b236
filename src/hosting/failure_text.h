#pragma once
// What the user is told about a failed call, a number and a sentence, and the other lines every
// host shows alike.
#include <cstdint>
#include <string>
#include <string_view>

#include "automation/com_runtime.h"

namespace quizzle::hosting {

struct ShownFailure {
  std::int32_t number;
  std::string description;
};

// A plug-in's own error (DISP_E_EXCEPTION) shows the number it raised (the low word of its code)
// and its description; any other failure shows the low word and names the runtime's result.
ShownFailure DescribeFailure(HRESULT hr, const EXCEPINFO& error);

// "[error N] OPERATION: DESCRIPTION", the line each host shows for a failed call.
std::string FailureLine(std::string_view operation, std::int32_t number, std::string_view description);

// The line each host shows when a plug-in asks to keep the current profile, or lets it switch.
std::string ProfileLockLine(std::string_view pluginName, bool locked);

}  // namespace quizzle::hosting
