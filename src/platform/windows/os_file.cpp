// Files are opened with the system's own call, for the sharing and append rights it offers, and
// then used through the C runtime's descriptors like everywhere else.
#include "platform/os_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>

namespace quizzle::platform::os_file {
namespace {

// The errno values the text-file code tells apart, for the system's error codes.
int ErrnoFor(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND: return ENOENT;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH: return ENOTDIR;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    default: return EIO;
  }
}

int Open(const std::filesystem::path& file, DWORD access, DWORD disposition, int runtimeFlags) {
  // Others may read, write or rename the file meanwhile, as they may on other systems.
  const HANDLE handle = CreateFileW(file.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = ErrnoFor(GetLastError());
    return -1;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), runtimeFlags | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) {
    CloseHandle(handle);
    errno = EMFILE;
  }
  return fd;
}

}  // namespace

int OpenForReading(const std::filesystem::path& file) { return Open(file, GENERIC_READ, OPEN_EXISTING, _O_RDONLY); }

// Write rights as well, so that a write cut short can be cut off again; every write goes to the
// end, and appenders take turns through LockForAppending.
int OpenForAppending(const std::filesystem::path& file) {
  return Open(file, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, _O_RDWR | _O_APPEND);
}

Kind KindOf(int fd) {
  struct _stat64 status {};
  if (_fstat64(fd, &status) != 0) return Kind::Unknown;
  if ((status.st_mode & _S_IFREG) != 0) return Kind::Regular;
  return (status.st_mode & _S_IFDIR) != 0 ? Kind::Folder : Kind::Other;
}

std::ptrdiff_t Read(int fd, char* buffer, std::size_t size) { return _read(fd, buffer, static_cast<unsigned>(size)); }

std::ptrdiff_t ReadAt(int fd, char* buffer, std::size_t size, std::int64_t offset) {
  // The offset goes with the call rather than through the file's position, which threads
  // reading one file at once would move under each other.
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
  DWORD got = 0;
  constexpr std::size_t MostAtOnce = std::size_t{1} << 30;
  if (!ReadFile(handle, buffer, static_cast<DWORD>(size < MostAtOnce ? size : MostAtOnce), &got, &at)) {
    const DWORD error = GetLastError();
    if (error == ERROR_HANDLE_EOF) return 0;
    errno = ErrnoFor(error);
    return -1;
  }
  return static_cast<std::ptrdiff_t>(got);
}

std::ptrdiff_t Write(int fd, const char* bytes, std::size_t size) {
  return _write(fd, bytes, static_cast<unsigned>(size));
}

std::int64_t Size(int fd) { return _filelengthi64(fd); }

int Truncate(int fd, std::int64_t size) {
  const errno_t error = _chsize_s(fd, size);
  if (error == 0) return 0;
  errno = error;
  return -1;
}

// The lock covers one byte far beyond any real content, so readers of the file are not
// stopped by it: only other appenders, who ask for the same byte, wait.
int LockForAppending(int fd) {
  OVERLAPPED where{};
  where.Offset = 0xFFFFFFFE;
  where.OffsetHigh = 0x7FFFFFFF;
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &where)) return 0;
  errno = ErrnoFor(GetLastError());
  return -1;
}

int Close(int fd) { return _close(fd); }

}  // namespace quizzle::platform::os_file
