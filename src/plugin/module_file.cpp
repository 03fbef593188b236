#include "plugin/module_file.h"

#include "platform/module_path.h"

namespace quizzle {
namespace {
// Any address inside this module will do.
const char moduleAnchor = 0;
}  // namespace

std::filesystem::path ThisModuleFile() { return platform::ModuleFilePath(&moduleAnchor); }

std::u16string ThisModuleName() { return ThisModuleFile().stem().u16string(); }

}  // namespace quizzle
