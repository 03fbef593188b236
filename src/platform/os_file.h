#pragma once
// The operating system's calls on one open file, as the text-file reader and writer use them.
// Each returns what its POSIX namesake returns: a descriptor, a byte count or 0, and -1 with
// errno set on failure.
#include <cstddef>
#include <filesystem>

namespace quizzle::platform::os_file {

int OpenForReading(const std::filesystem::path& file);
// Read and append access; creates the file when missing, never its folder. Every write goes to
// the end of the file in one piece, also when another process appends at the same time.
int OpenForAppending(const std::filesystem::path& file);
bool IsFolder(int fd);
std::ptrdiff_t Read(int fd, char* buffer, std::size_t size);
// Reads from the start of the file without moving the position later writes use.
std::ptrdiff_t ReadHead(int fd, char* buffer, std::size_t size);
std::ptrdiff_t Write(int fd, const char* bytes, std::size_t size);
// 0, or -1 with errno set (a deferred write failing, for example).
int Close(int fd);

}  // namespace quizzle::platform::os_file
