#pragma once
// A failing step becomes the error of the host's call: an exception result carrying the error
// number and a description the host can show.
#include <optional>
#include <utility>

#include "automation/com_runtime.h"
#include "platform/failure.h"

namespace quizzle {

inline constexpr char16_t ErrorSource[] = u"Quizzle";

// The result code that carries `number`: MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, number).
inline HRESULT ErrorResult(ErrorNumber number) noexcept {
  return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, static_cast<unsigned>(number));
}

// Leaves the failure where the caller of the dispatch interface finds it and returns its result code.
HRESULT ReportFailure(const Failure& failure) noexcept;

// Whether ReportFailure leaves an error object that a caller of the vtable can fetch with
// GetErrorInfo: on Windows it does. Our own runtime is linked into each module, so nothing
// per-thread passes from a module to its host; there only by-name callers get the description.
bool LeavesErrorObjects() noexcept;

// Runs one operation; whatever it throws becomes the call's result, never an escaping exception.
template <typename Operation>
HRESULT GuardedCall(Operation&& operation) noexcept {
  const std::optional<Failure> failure = Guarded(std::forward<Operation>(operation));
  return failure ? ReportFailure(*failure) : S_OK;
}

}  // namespace quizzle
