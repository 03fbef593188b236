// Replacing an INI file so that neither a crash nor a second writer can lose or tear it: writers
// take turns through a lock on a file beside it, and each writes a complete new copy, flushed to
// disk, that then replaces the old one in one step.
#include <windows.h>

#include <string>

#include "platform/file_failure.h"
#include "platform/ini_file.h"

namespace quizzle::platform {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const char* what) {
  const DWORD error = GetLastError();
  const ErrorNumber number = error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT
                                 ? ErrorNumber::PermissionDenied
                                 : ErrorNumber::PathFileAccess;
  throw FileFailure(number, std::string("Cannot ") + what, file, "system error " + std::to_string(error));
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(Handle&& other) noexcept : handle_(other.handle_) { other.handle_ = INVALID_HANDLE_VALUE; }
  Handle& operator=(Handle&&) = delete;
  ~Handle() {
    if (valid()) CloseHandle(handle_);
  }
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

// The lock file stays: a writer that removed it could leave another holding a lock on a name
// nobody else opens. The lock goes with the handle.
Handle LockBeside(const std::filesystem::path& file) {
  std::filesystem::path lockFile = file;
  lockFile += L".lock";
  Handle lock(CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!lock.valid()) Fail(lockFile, "lock");
  OVERLAPPED whole{};
  if (!LockFileEx(lock.get(), LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) Fail(lockFile, "lock");
  return lock;
}

void ReplaceFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::path temporary = file;
  temporary += L".new";
  {
    Handle out(
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out.valid()) Fail(file, "write");
    DWORD put = 0;
    if (!WriteFile(out.get(), text.data(), static_cast<DWORD>(text.size()), &put, nullptr) || put != text.size() ||
        !FlushFileBuffers(out.get())) {
      const DWORD error = GetLastError();
      DeleteFileW(temporary.c_str());
      SetLastError(error);
      Fail(file, "write");
    }
  }
  if (!MoveFileExW(temporary.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    DeleteFileW(temporary.c_str());
    SetLastError(error);
    Fail(file, "write");
  }
}

}  // namespace

void UpdateIniFile(const std::filesystem::path& file, const std::function<void(IniDocument&)>& change) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw FileFailure(ErrorNumber::PathFileAccess, "Cannot create", folder, error.message());

  const Handle lock = LockBeside(file);
  const std::string old = ReadIniText(file);
  IniDocument document = IniDocument::Parse(old);
  change(document);
  ReplaceFile(file, document.SerialiseOver(old));
}

}  // namespace quizzle::platform
