/*
 * Thin wrappers over POSIX calls on a descriptor, leaving errno for the caller to read. Truncate
 * and LockForAppending repeat a call that a signal interrupted; the others hand EINTR back. Read,
 * ReadAt and Write may also move fewer bytes than asked, so the caller has to loop.
 */
#include "platform/os_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quizzle::platform::os_file {

// O_NONBLOCK keeps open() of a FIFO from waiting for its other end; on a regular file it
// changes nothing, so it stays set.
int OpenForReading(const std::filesystem::path& file) {
  return ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

int OpenForAppending(const std::filesystem::path& file) {
  // The process's umask narrows 0666 when the file is created.
  return ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
}

Kind KindOf(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return Kind::Unknown;
  if (S_ISREG(status.st_mode)) return Kind::Regular;
  return S_ISDIR(status.st_mode) ? Kind::Folder : Kind::Other;
}

std::ptrdiff_t Read(int fd, char* buffer, std::size_t size) { return ::read(fd, buffer, size); }

std::ptrdiff_t ReadAt(int fd, char* buffer, std::size_t size, std::int64_t offset) {
  return ::pread(fd, buffer, size, static_cast<off_t>(offset));
}

std::ptrdiff_t Write(int fd, const char* bytes, std::size_t size) { return ::write(fd, bytes, size); }

std::int64_t Size(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 ? static_cast<std::int64_t>(status.st_size) : -1;
}

int Truncate(int fd, std::int64_t size) {
  int result;
  do {
    result = ::ftruncate(fd, static_cast<off_t>(size));
  } while (result < 0 && errno == EINTR);
  return result;
}

int LockForAppending(int fd) {
  int result;
  do {
    // An flock lock is advisory: it holds back only those who also ask for it.
    result = ::flock(fd, LOCK_EX);
  } while (result < 0 && errno == EINTR);
  return result;
}

// Not repeated on EINTR: Linux has released the descriptor by then, and its number may already
// belong to another thread's file.
int Close(int fd) { return ::close(fd); }

}  // namespace quizzle::platform::os_file
