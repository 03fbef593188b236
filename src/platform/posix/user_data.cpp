/*
 * Names an application's folder under the user's data home without creating it.
 */
#include "platform/user_data.h"

#include "platform/xdg_dirs.h"

namespace quizzle::platform {

std::filesystem::path UserDataFolder(std::string_view application) { return DataHome() / application; }

}  // namespace quizzle::platform
