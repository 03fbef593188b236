#pragma once
// A result code as people quote it: 0x80020009.
#include <cstdio>
#include <string>

#include "automation/com_runtime.h"

namespace quizzle::automation {

inline std::string ResultCodeText(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
  return text;
}

}  // namespace quizzle::automation
