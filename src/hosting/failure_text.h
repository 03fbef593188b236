#pragma once
// What the user is told about a failed call: a number and a sentence.
#include <cstdint>
#include <string>

#include "automation/com_runtime.h"

namespace quizzle::hosting {

struct ShownFailure {
  std::int32_t number;
  std::string description;
};

// A plug-in's own error (DISP_E_EXCEPTION) shows the number it raised (the low word of its code)
// and its description; any other failure shows the low word and names the runtime's result.
ShownFailure DescribeFailure(HRESULT hr, const EXCEPINFO& error);

}  // namespace quizzle::hosting
