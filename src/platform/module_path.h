#pragma once
// The file that holds the running code: the loaded module when called from inside it.
#include <filesystem>

namespace quizzle::platform {

// Path of the module (shared object or executable) that contains `addressInModule`.
std::filesystem::path ModuleFilePath(const void* addressInModule);

}  // namespace quizzle::platform
