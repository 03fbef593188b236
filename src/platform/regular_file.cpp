/*
 * Opens the path first and then checks the kind through the descriptor, so the file that was
 * checked is the one the caller gets; when a refusal throws, OpenFile's destructor closes it.
 */
#include "platform/regular_file.h"

#include <cerrno>

#include "platform/file_failure.h"
#include "platform/os_file.h"

namespace quizzle::platform {

int OpenFile::Close() {
  if (fd_ < 0) return 0;
  const int result = os_file::Close(fd_);
  // Cleared even when closing failed, so a later Close(), the destructor's included, returns 0
  // without closing the number again.
  fd_ = -1;
  return result == 0 ? 0 : errno;
}

OpenFile OpenRegularFile(const std::filesystem::path& file, FileAccess access) {
  const bool reading = access == FileAccess::Read;
  const char* action = reading ? "Cannot open" : "Cannot append to";
  OpenFile open(reading ? os_file::OpenForReading(file) : os_file::OpenForAppending(file));
  if (open.get() < 0) throw FileFailure(action, file, errno, reading ? Missing::File : Missing::Folder);
  switch (os_file::KindOf(open.get())) {
    case os_file::Kind::Regular: return open;
    case os_file::Kind::Folder: throw FileFailure(action, file, EISDIR);
    default:
      throw FileFailure(ErrorNumber::PathFileAccess, action, file, "not a regular file (a FIFO, a device or a socket)");
  }
}

}  // namespace quizzle::platform
