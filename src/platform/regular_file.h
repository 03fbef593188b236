#pragma once
// The open step that reading and appending text files share: only a regular file (or a link to
// one) is opened, and looking at what the name stands for never blocks, so a FIFO or a device
// given as an answer file fails at once with a clear error instead of hanging the host or
// feeding it without end.
#include <filesystem>

namespace quizzle::platform {

// Owns an open file descriptor; Close() reports what closing reported (0 or an errno value).
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  OpenFile(OpenFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  OpenFile& operator=(OpenFile&&) = delete;
  ~OpenFile() { Close(); }
  int get() const { return fd_; }
  int Close();

 private:
  int fd_;
};

enum class FileAccess { Read, Append };

// Throws quizzle::Failure naming the file and the reason: FileNotFound, PathNotFound (appending
// into a missing folder), PermissionDenied, PathFileAccess (a folder, a FIFO, a device...).
// Append creates a missing file.
OpenFile OpenRegularFile(const std::filesystem::path& file, FileAccess access);

}  // namespace quizzle::platform
