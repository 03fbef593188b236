// Replacing an INI file so that neither a crash nor a second writer can lose or tear it:
// writers take turns through an advisory lock on a file beside it, and each writes a complete
// new copy that is flushed to disk before it is renamed over the old one.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/file_failure.h"
#include "platform/ini_file.h"
#include "platform/whole_file.h"

namespace quizzle::platform {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const char* what, int error) {
  throw FileFailure(std::string("Cannot ") + what, file, error, Missing::Folder);
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

FileDescriptor OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return FileDescriptor(fd);
}

// Held for the whole read-change-write cycle. The lock file itself is never removed: a writer
// that removed it could leave a second writer holding a lock on a name nobody else opens.
FileDescriptor LockBeside(const std::filesystem::path& file) {
  const std::filesystem::path lockFile = file.string() + ".lock";
  FileDescriptor lock = OpenRetrying(lockFile.c_str(), O_RDWR | O_CREAT, 0600);
  if (!lock.valid()) Fail(lockFile, "lock", errno);
  int result;
  do {
    result = ::flock(lock.get(), LOCK_EX);
  } while (result < 0 && errno == EINTR);
  if (result < 0) Fail(lockFile, "lock", errno);
  return lock;
}

// An existing file that cannot be read is an error (ReadIniText throws): writing over it would
// lose its contents. The new copy keeps the old one's permissions.
std::string ReadForUpdate(const std::filesystem::path& file, mode_t& mode) {
  struct stat status {};
  if (::stat(file.c_str(), &status) == 0) mode = status.st_mode & 07777;
  return ReadIniText(file);
}

}  // namespace

void UpdateIniFile(const std::filesystem::path& file, const std::function<void(IniDocument&)>& change) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) Fail(folder, "create", error.value());

  const FileDescriptor lock = LockBeside(file);
  mode_t mode = 0600;
  const std::string old = ReadForUpdate(file, mode);
  IniDocument document = IniDocument::Parse(old);
  change(document);
  WriteWholeFile(file, document.SerialiseOver(old), ExistingFile::Replace, mode);
}

}  // namespace quizzle::platform
