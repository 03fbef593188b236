/*
 * Asks ModuleFilePath which file an address was loaded from, for code in this program, for code in
 * a shared library and for a null address, which must throw Failure.
 */
#include "platform/module_path.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include "platform/failure.h"

namespace quizzle::platform {
namespace {

namespace fs = std::filesystem;

int CodeInThisProgram() { return 0; }

TEST(ModuleFilePath, NamesTheProgramForItsOwnCode) {
  const fs::path path = ModuleFilePath(reinterpret_cast<const void*>(&CodeInThisProgram));
  EXPECT_TRUE(path.is_absolute()) << path;
  // /proc/self/exe is a symbolic link to the running program, so both sides are resolved before
  // they are compared.
  EXPECT_EQ(fs::canonical(path), fs::canonical("/proc/self/exe")) << path;
}

TEST(ModuleFilePath, NamesTheSharedObjectForItsCode) {
  // Loaded by hand: a function the program links against may be replaced by a sanitizer's.
  void* library = dlopen("libm.so.6", RTLD_NOW);
  ASSERT_NE(library, nullptr) << dlerror();
  // The lookup has to happen before dlclose, after which the address may no longer belong to a
  // loaded module.
  const fs::path path = ModuleFilePath(dlsym(library, "cos"));
  EXPECT_TRUE(path.is_absolute()) << path;
  EXPECT_TRUE(fs::is_regular_file(path)) << path;
  EXPECT_EQ(path.filename(), "libm.so.6") << path;
  dlclose(library);
}

TEST(ModuleFilePath, AnAddressOutsideAnyModuleFails) { EXPECT_THROW(ModuleFilePath(nullptr), Failure); }

}  // namespace
}  // namespace quizzle::platform
