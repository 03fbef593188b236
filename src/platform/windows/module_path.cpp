#include "platform/module_path.h"

#include <windows.h>

#include <string>

#include "platform/failure.h"

namespace quizzle::platform {

std::filesystem::path ModuleFilePath(const void* addressInModule) {
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCWSTR>(addressInModule), &module)) {
    throw Failure(ErrorNumber::FileNotFound, "No loaded module holds the code that asked for its own file.");
  }
  // The name may be longer than MAX_PATH; a full buffer means it was cut, so grow and retry.
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) {
      throw Failure(ErrorNumber::FileNotFound, "The file name of the running module cannot be read.");
    }
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name);
    }
    name.resize(name.size() * 2);
  }
}

}  // namespace quizzle::platform
