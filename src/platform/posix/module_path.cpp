/*
 * Asks the dynamic loader which loaded object covers an address and turns the name it recorded
 * into a path, or reads the /proc/self/exe link for the main program.
 */
#include "platform/module_path.h"

#include <dlfcn.h>
#include <link.h>

#include "platform/failure.h"

namespace quizzle::platform {

std::filesystem::path ModuleFilePath(const void* addressInModule) {
  Dl_info info{};
  link_map* module = nullptr;
  if (::dladdr1(addressInModule, &info, reinterpret_cast<void**>(&module), RTLD_DL_LINKMAP) == 0 || module == nullptr) {
    throw Failure(ErrorNumber::FileNotFound, "No loaded module holds the code that asked for its own file.");
  }
  // The program itself has no name in the loader's list; the kernel knows its file.
  if (module->l_name == nullptr || module->l_name[0] == '\0') {
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw Failure(ErrorNumber::FileNotFound, "The file of the running program is not known.");
    return program;
  }
  // A relative loader name is resolved against the current directory at the time of this call;
  // symbolic links are not followed.
  return std::filesystem::absolute(module->l_name).lexically_normal();
}

}  // namespace quizzle::platform
