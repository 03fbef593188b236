/*
 * Gives an empty path whatever the argument, so callers must cope with none.
 */
#include "platform/user_data.h"

namespace quizzle::platform {

std::filesystem::path UserDataFolder(std::string_view) { return {}; }

}  // namespace quizzle::platform
