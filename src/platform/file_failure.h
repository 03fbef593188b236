#pragma once
// The one translation of the system's errno values into the error numbers hosts show, and the
// failure that names the file and the reason in words.
#include <filesystem>
#include <string>

#include "platform/failure.h"

namespace quizzle::platform {

// What a missing entry (ENOENT) means: the file itself, or, when the file was being created,
// a folder on its way.
enum class Missing { File, Folder };

ErrorNumber ErrorNumberForErrno(int error, Missing missing = Missing::File);

// "<action> "<file>": <reason>", the file as UTF-8 whatever the system's encoding of paths.
Failure FileFailure(const std::string& action, const std::filesystem::path& file, int error,
                    Missing missing = Missing::File);
// The same for a reason the system gives no errno for.
Failure FileFailure(ErrorNumber number, const std::string& action, const std::filesystem::path& file,
                    const std::string& reason);

}  // namespace quizzle::platform
