#pragma once
// Where this module lies and what it is called.
#include <filesystem>
#include <string>

namespace quizzle {

std::filesystem::path ThisModuleFile();
// The module's file name without its extension: "Quizzle" as built.
std::u16string ThisModuleName();

}  // namespace quizzle
