// Registers a class over an arbitrary registry file and checks what registering promises: the
// class is then found by its programmatic identifier in any case, through exactly one record of
// that name, and unregistering removes it again.
//
// Input: the name to register (up to the first '\n'; a name with '\' or ']' is not one), then
// the file's text.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "automation/class_registry.h"
#include "fuzz_temp_folder.h"
#include "platform/ini_file.h"

namespace {

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "registering broke its promise: %s\n", what);
  std::abort();
}

constexpr CLSID kClass = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};

std::string Flipped(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return text;
}

}  // namespace
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quizzle::automation;
  static const bool privateRegistry = [] {
    ::setenv("XDG_DATA_HOME", quizzle::fuzzing::NewTempFolder().c_str(), 1);
    std::filesystem::create_directories(ClassRegistryFile().parent_path());
    return true;
  }();
  (void)privateRegistry;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t end = input.find('\n');
  if (end == std::string_view::npos) return 0;
  const std::string progId(input.substr(0, end));
  if (progId.empty() || progId.find_first_of(std::string_view("\\]\r\0", 4)) != std::string::npos ||
      progId.front() == ' ' || progId.back() == ' ') {
    return 0;
  }
  std::ofstream(ClassRegistryFile(), std::ios::binary | std::ios::trunc) << input.substr(end + 1);

  Require(RegisterInprocClass({kClass, progId, "/opt/q.so", kClass}) == S_OK, "registering failed");
  for (const std::string& spelling : {progId, Flipped(progId)}) {
    CLSID found{};
    Require(FindClassByProgId(spelling, &found) == S_OK && found == kClass, "not found by its name in any case");
  }
  std::size_t records = 0;
  const auto document = quizzle::platform::ReadIniFile(ClassRegistryFile());
  for (const auto& entry : document.Sections()) records += Lower(entry.first) == Lower("ProgID\\" + progId);
  Require(records == 1, "more or fewer than one record of the name");
  Require(UnregisterInprocClass(kClass) == S_OK, "unregistering failed");
  CLSID found{};
  Require(FindClassByProgId(progId, &found) == REGDB_E_CLASSNOTREG, "still found after unregistering");
  return 0;
}
