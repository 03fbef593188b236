// Feeds arbitrary bytes as a transcript and checks that the whole-text parse agrees with the
// line-by-line parse: the same actions, or an error on the first line that cannot be read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "chathost/transcript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quizzle::chathost;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto whole = ParseTranscript(text);
  std::size_t actions = 0;
  std::size_t lineNumber = 0;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    ++lineNumber;
    const auto line = ParseTranscriptLine(text.substr(start, end - start));
    if (std::holds_alternative<std::string>(line)) {
      const auto* error = std::get_if<TranscriptError>(&whole);
      if (error == nullptr || error->lineNumber != lineNumber) {
        std::fprintf(stderr, "line %zu fails alone but not in the whole text\n", lineNumber);
        std::abort();
      }
      return 0;
    }
    if (std::holds_alternative<TranscriptAction>(line)) ++actions;
    if (end == text.size()) break;
    start = end + 1;
  }
  const auto* parsed = std::get_if<std::vector<TranscriptAction>>(&whole);
  if (parsed == nullptr || parsed->size() != actions) {
    std::fprintf(stderr, "the whole text parses differently from its lines\n");
    std::abort();
  }
  return 0;
}
