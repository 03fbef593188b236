// Learns one pair made of arbitrary text into an arbitrary Custom.dat and checks the promise of
// learning: a pair that is kept reads back after a reload as exactly the same question and
// answer, and a pair that is not kept is reported, left out of the list and out of the file.
//
// Input: byte 0 picks the file before (bit 0: starts with the UTF-8 byte-order mark, bit 1: has
// a last line without its line end); the rest is UTF-16 text, question and answer split at the
// first U+0000.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "answers/answer_list.h"
#include "answers/learn_pair.h"
#include "answers/load_answer_file.h"
#include "answers/trivia_folder.h"

namespace {

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "learning broke its promise: %s\n", what);
  std::abort();
}

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "quizzle-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::filesystem::path custom = Folder() / "Custom.dat";
  std::string before = (data[0] & 1) ? "\xEF\xBB\xBF" : "";
  before += (data[0] & 2) ? "Old?|old" : "Old?|old\r\n";
  std::ofstream(custom, std::ios::binary | std::ios::trunc) << before;

  std::u16string text;
  for (std::size_t i = 1; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  const std::size_t split = text.find(u'\0');
  const std::u16string question = text.substr(0, split);
  const std::u16string answer = split == std::u16string::npos ? u"" : text.substr(split + 1);

  quizzle::AnswerList learned;
  learned.ResetList();
  const auto problem = quizzle::LearnPair(learned, Folder(), question, answer);
  const bool kept = !problem;
  Require(kept || problem->starts_with(u"Not learned: "), "a pair was refused without a reason");
  Require(kept == (learned.Entry(0) == question + u"|" + answer), "the list and the file disagree");

  quizzle::AnswerList reloaded;
  reloaded.ResetList();
  quizzle::LoadAnswerFile(reloaded, Folder(), quizzle::CustomFileName);
  Require(reloaded.Entry(0) == u"Old?|old", "the earlier line changed");
  if (kept) {
    Require(reloaded.EntryCount() == 2, "the learned line read back as more or fewer entries");
    Require(reloaded.QuestionPart(1) == question, "the question came back different");
    Require(reloaded.AnswerPart(1) == answer, "the answer came back different");
  } else {
    Require(reloaded.EntryCount() == 1, "a refused pair was written");
    Require(ReadFile(custom) == before, "a refused pair changed the file");
  }
  return 0;
}
