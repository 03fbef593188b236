#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/file_failure.h"

namespace quizzle::platform {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, int error) {
  throw FileFailure("Cannot write", file, error, Missing::Folder);
}

void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& file) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      Fail(file, errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

// Makes the new name itself durable. The contents are already in place, so a folder that cannot
// be flushed is not reported.
void FlushFolder(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return;
  ::fsync(directory);
  ::close(directory);
}

}  // namespace

void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes, ExistingFile existing, unsigned mode) {
  std::string temporaryName = file.string() + ".XXXXXX";
  const int out = ::mkostemp(temporaryName.data(), O_CLOEXEC);
  if (out < 0) Fail(file, errno);
  bool closed = false;
  try {
    if (::fchmod(out, static_cast<mode_t>(mode)) < 0) Fail(file, errno);
    WriteAll(out, bytes, file);
    if (::fsync(out) < 0) Fail(file, errno);
    closed = true;
    // Closing reports a late write error on some file systems.
    if (::close(out) < 0) Fail(file, errno);
    if (existing == ExistingFile::Replace) {
      if (::rename(temporaryName.c_str(), file.c_str()) < 0) Fail(file, errno);
    } else {
      // A link, unlike a rename, refuses a name that is taken, even one taken a moment ago.
      if (::link(temporaryName.c_str(), file.c_str()) < 0) Fail(file, errno);
      ::unlink(temporaryName.c_str());
    }
  } catch (...) {
    if (!closed) ::close(out);
    ::unlink(temporaryName.c_str());
    throw;
  }
  FlushFolder(file);
}

}  // namespace quizzle::platform
