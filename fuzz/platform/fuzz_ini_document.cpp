// Feeds arbitrary bytes as a hand-edited INI file and checks that whatever was read survives
// being written back and read again, unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using quizzle::platform::IniDocument;
  const IniDocument read = IniDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string written = read.Serialise();
  const IniDocument reread = IniDocument::Parse(written);
  if (reread.Sections() != read.Sections() || reread.Serialise() != written) {
    std::fprintf(stderr, "written form reads back differently:\n%s\n", written.c_str());
    std::abort();
  }
  return 0;
}
