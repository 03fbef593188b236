#pragma once
// Failure numbers print as numbers in test messages, not as raw bytes.
#include <ostream>

#include "platform/failure.h"

namespace quizzle {

inline void PrintTo(ErrorNumber number, std::ostream* out) { *out << static_cast<int>(number); }

}  // namespace quizzle
