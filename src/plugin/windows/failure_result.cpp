// A failing operation leaves the system's error information for the calling thread, which the
// dispatcher turns into DISP_E_EXCEPTION with the number, "Quizzle" and the description.
#include "plugin/failure_result.h"

#include <windows.h>

#include <string>

#include "platform/utf16.h"
#include "platform/windows/wide_text.h"
#include "plugin/cls_plugin_interface.h"

namespace quizzle {
namespace {

void LeaveErrorInfo(const Failure& failure) noexcept {
  ICreateErrorInfo* created = nullptr;
  if (FAILED(CreateErrorInfo(&created))) return;
  try {
    const std::wstring source = platform::Wide(ErrorSource);
    const std::wstring description = platform::Wide(platform::FromUtf8(failure.what()));
    created->SetGUID(ids::IID__clsPlugin);
    created->SetSource(const_cast<LPOLESTR>(source.c_str()));
    created->SetDescription(const_cast<LPOLESTR>(description.c_str()));
    IErrorInfo* info = nullptr;
    if (SUCCEEDED(created->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
      SetErrorInfo(0, info);
      info->Release();
    }
  } catch (...) {
    // Out of memory: the result code alone still reaches the caller.
  }
  created->Release();
}

}  // namespace

bool LeavesErrorObjects() noexcept { return true; }

HRESULT ReportFailure(const Failure& failure) noexcept {
  LeaveErrorInfo(failure);
  return ErrorResult(failure.number());
}

}  // namespace quizzle
