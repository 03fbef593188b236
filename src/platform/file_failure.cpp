/*
 * Turns an errno value into a host's error number and builds the message around the file's path;
 * the errno overload looks up number and wording, then passes both to the overload that assembles
 * the text.
 */
#include "platform/file_failure.h"

#include <cerrno>
#include <system_error>

namespace quizzle::platform {

ErrorNumber ErrorNumberForErrno(int error, Missing missing) {
  switch (error) {
    // With Missing::Folder, ENOENT gives error 76 instead of 53.
    case ENOENT: return missing == Missing::File ? ErrorNumber::FileNotFound : ErrorNumber::PathNotFound;
    case ENOTDIR: return ErrorNumber::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return ErrorNumber::PermissionDenied;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: return ErrorNumber::DiskFull;
    case EIO: return ErrorNumber::DeviceIo;
    // A folder, a device, a name too long, too many open files: the access itself is refused.
    default: return ErrorNumber::PathFileAccess;
  }
}

Failure FileFailure(ErrorNumber number, const std::string& action, const std::filesystem::path& file,
                    const std::string& reason) {
  // u8string() yields char8_t, which std::string does not accept directly, so the bytes are copied
  // over one by one.
  const std::u8string name = file.u8string();
  return Failure(number, action + " \"" + std::string(name.begin(), name.end()) + "\": " + reason);
}

Failure FileFailure(const std::string& action, const std::filesystem::path& file, int error, Missing missing) {
  return FileFailure(ErrorNumberForErrno(error, missing), action, file, std::generic_category().message(error));
}

}  // namespace quizzle::platform
