#pragma once
// The failure of the last slot call on this thread, for the dispatch layer to hand to its caller.
#include <optional>
#include <string>

#include "automation/com_runtime.h"

namespace quizzle {

struct RecordedError {
  HRESULT scode;
  std::u16string description;
};

void ClearRecordedError() noexcept;
std::optional<RecordedError> TakeRecordedError() noexcept;

}  // namespace quizzle
