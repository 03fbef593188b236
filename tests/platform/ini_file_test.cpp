#include "platform/ini_file.h"

#include <gtest/gtest.h>

namespace quizzle::platform {
namespace {

TEST(IniDocument, ReadsWhatItCanOfDamagedText) {
  const struct {
    const char* what;
    std::string_view text;
    std::string_view serialised;  // what survives, in the canonical form
  } cases[] = {
      {"canonical", "[Timing]\nA1 = 160\nA2 = 185\n", "[Timing]\nA1 = 160\nA2 = 185\n"},
      {"blanks, CR LF, byte-order mark and comments",
       "\xEF\xBB\xBF ; note\r\n  [ Timing ]  \r\n# x\r\n\tA1=160 \r\n",
       "[Timing]\nA1 = 160\n"},
      {"a line without '=' and an empty key", "[S]\nnonsense\n= 5\nk = v\n", "[S]\nk = v\n"},
      {"keys under a broken header are dropped", "[S]\na = 1\n[Broken\nb = 2\n[T]\nc = 3\n",
       "[S]\na = 1\n\n[T]\nc = 3\n"},
      {"broken quoted texts", "[S]\na = \"open\nb = \"x\" y\nc = \"\\q\"\nd = \"\\x4\"\ne = 1\n",
       "[S]\ne = 1\n"},
      {"keys before any header", "top = 1\n[S]\nk = v\n", "top = 1\n\n[S]\nk = v\n"},
      {"the later of two equal keys wins, sections merge, empty ones vanish",
       "[S]\nk = 1\n[T]\n[]\n[S]\nk = 2\n", "[S]\nk = 2\n"},
      {"'=' and comment marks inside a value", "[S]\nk = a=b # c ; d\n", "[S]\nk = a=b # c ; d\n"},
      {"names with backslashes and brackets", "[CLSID\\{1}\\InprocServer32]\nk = 1\n[a]b]\nk = 2\n",
       "[CLSID\\{1}\\InprocServer32]\nk = 1\n\n[a]b]\nk = 2\n"},
      {"a byte-order mark opening a key", "\xEF\xBB\xBF\xEF\xBB\xBFk = 1\n", "\"\xEF\xBB\xBFk\" = 1\n"},
      {"binary junk", std::string_view("\x00\xFF[\x01\n=\n\"\n", 9), ""},
      {"an empty text", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IniDocument::Parse(c.text).Serialise(), c.serialised) << c.what;
  }
}

TEST(IniDocument, AwkwardNamesAndValuesSurviveARoundTrip) {
  const std::string awkward[] = {
      "",          " leading",  "trailing\t", "\"quoted\"", "a=b",      "#hash",       ";semi",
      "[bracket",  "multi\nline\r", "back\\slash", "\\x41",   "caf\xC3\xA9", std::string("nul\0byte", 8),
      "del\x7F",   "\"",        "=",
  };
  IniDocument document;
  for (const auto& text : awkward) {
    document.Set("section", text.empty() ? "empty" : text, text);
    if (!text.empty()) document.Set(text, "key", "value");
  }
  const std::string serialised = document.Serialise();
  const IniDocument reread = IniDocument::Parse(serialised);
  EXPECT_EQ(reread.Sections(), document.Sections()) << "written as:\n" << serialised;
}

TEST(IniDocument, ErasingSectionTrees) {
  IniDocument document = IniDocument::Parse(
      "[CLSID\\{A}]\nx = 1\n[CLSID\\{A}\\InprocServer32]\ny = 2\n"
      "[CLSID\\{AB}]\nz = 3\n[Other]\nl = w\n");
  document.EraseSectionTree("CLSID\\{A}");
  EXPECT_EQ(document.Serialise(), "[CLSID\\{AB}]\nz = 3\n\n[Other]\nl = w\n");
  EXPECT_EQ(document.Get("CLSID\\{AB}", "z"), "3");
  EXPECT_EQ(document.Get("clsid\\{ab}", "z"), std::nullopt) << "names are case-sensitive";
}

}  // namespace
}  // namespace quizzle::platform
