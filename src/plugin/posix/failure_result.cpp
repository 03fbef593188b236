#include "plugin/failure_result.h"

#include "platform/utf16.h"
#include "plugin/posix/recorded_error.h"

namespace quizzle {
namespace {
// The host calls on one thread at a time; each thread keeps its own last failure.
thread_local std::optional<RecordedError> lastError;
}  // namespace

HRESULT ReportFailure(const Failure& failure) noexcept {
  const HRESULT result = ErrorResult(failure.number());
  try {
    lastError = RecordedError{result, platform::FromUtf8(failure.what())};
  } catch (...) {
    lastError.reset();  // the number still reaches the caller
  }
  return result;
}

bool LeavesErrorObjects() noexcept { return false; }

void ClearRecordedError() noexcept { lastError.reset(); }

std::optional<RecordedError> TakeRecordedError() noexcept {
  auto taken = std::move(lastError);
  lastError.reset();
  return taken;
}

}  // namespace quizzle
