#pragma once
// The operating system's calls on one open file, as the text-file reader and writer use them.
// Each returns what its POSIX namesake returns: a descriptor, a byte count or 0, and -1 with
// errno set on failure.
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace quizzle::platform::os_file {

// Both opens return at once whatever the name stands for (a FIFO without a writer, a device),
// so that the caller can look at what it opened before it reads or writes.
int OpenForReading(const std::filesystem::path& file);
// Read and append access; creates the file when missing, never its folder. Every write goes to
// the end of the file in one piece, also when another process appends at the same time.
int OpenForAppending(const std::filesystem::path& file);

enum class Kind { Regular, Folder, Other, Unknown };
Kind KindOf(int fd);

std::ptrdiff_t Read(int fd, char* buffer, std::size_t size);
// Reads at `offset`; several threads may read one file at once this way. Where it leaves the
// position Read goes on from is not said (Windows moves it), so the two are not mixed.
std::ptrdiff_t ReadAt(int fd, char* buffer, std::size_t size, std::int64_t offset);
std::ptrdiff_t Write(int fd, const char* bytes, std::size_t size);
// The file's size in bytes, or -1.
std::int64_t Size(int fd);
// Cuts the file back to `size` bytes: 0 or -1.
int Truncate(int fd, std::int64_t size);
// Waits for the lock that appenders of this file take turns with; released by closing. 0 or -1.
int LockForAppending(int fd);
// 0, or -1 with errno set (a deferred write failing, for example).
int Close(int fd);

}  // namespace quizzle::platform::os_file
