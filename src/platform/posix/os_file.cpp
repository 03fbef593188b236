#include "platform/os_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quizzle::platform::os_file {

int OpenForReading(const std::filesystem::path& file) { return ::open(file.c_str(), O_RDONLY | O_CLOEXEC); }

int OpenForAppending(const std::filesystem::path& file) {
  return ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
}

bool IsFolder(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
}

std::ptrdiff_t Read(int fd, char* buffer, std::size_t size) { return ::read(fd, buffer, size); }

std::ptrdiff_t ReadHead(int fd, char* buffer, std::size_t size) { return ::pread(fd, buffer, size, 0); }

std::ptrdiff_t Write(int fd, const char* bytes, std::size_t size) { return ::write(fd, bytes, size); }

int Close(int fd) { return ::close(fd); }

}  // namespace quizzle::platform::os_file
