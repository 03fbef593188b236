/*
 * Feeds texts to IniDocument and compares what it writes back, exactly to the byte. Parse turns
 * text into sections of keys, Set and EraseSectionTree change them, and two writers are tested:
 * Serialise produces the canonical form from the document alone, while SerialiseOver also takes
 * the old text and carries over what the change did not touch. Several tests parse the written
 * text again, so that writer and reader are checked against each other.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <functional>

namespace quizzle::platform {
namespace {

TEST(IniDocument, ReadsWhatItCanOfDamagedText) {
  // The canonical form has one blank around '=', an empty line between sections, keys without a
  // header at the top, and no sections without keys. Keys after a broken header are dropped so
  // that they do not land in the section before it. The binary row gives its length, 9, because it
  // starts with a NUL at which a plain literal would end.
  const struct {
    const char* what;
    std::string_view text;
    std::string_view serialised;  // what survives, in the canonical form
  } cases[] = {
      {"canonical", "[Timing]\nA1 = 160\nA2 = 185\n", "[Timing]\nA1 = 160\nA2 = 185\n"},
      {"blanks, CR LF, byte-order mark and comments", "\xEF\xBB\xBF ; note\r\n  [ Timing ]  \r\n# x\r\n\tA1=160 \r\n",
       "[Timing]\nA1 = 160\n"},
      {"a line without '=' and an empty key", "[S]\nnonsense\n= 5\nk = v\n", "[S]\nk = v\n"},
      {"keys under a broken header are dropped", "[S]\na = 1\n[Broken\nb = 2\n[T]\nc = 3\n",
       "[S]\na = 1\n\n[T]\nc = 3\n"},
      {"broken quoted texts", "[S]\na = \"open\nb = \"x\" y\nc = \"\\q\"\nd = \"\\x4\"\ne = 1\n", "[S]\ne = 1\n"},
      {"keys before any header", "top = 1\n[S]\nk = v\n", "top = 1\n\n[S]\nk = v\n"},
      {"the later of two equal keys wins, sections merge, empty ones vanish", "[S]\nk = 1\n[T]\n[]\n[S]\nk = 2\n",
       "[S]\nk = 2\n"},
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
  // The explicit length of 8 keeps the NUL inside its string; built from the literal alone, the
  // string would stop after "nul".
  const std::string awkward[] = {
      "",
      " leading",
      "trailing\t",
      "\"quoted\"",
      "a=b",
      "#hash",
      ";semi",
      "[bracket",
      "multi\nline\r",
      "back\\slash",
      "\\x41",
      "caf\xC3\xA9",
      std::string("nul\0byte", 8),
      "del\x7F",
      "\"",
      "=",
  };
  IniDocument document;
  for (const auto& text : awkward) {
    // Each text is tried as a value and, unless empty, as a key and a section name too. The empty
    // one is stored under "empty", since a line with an empty key is dropped on reading, and the
    // empty section name stands for the keys before any header.
    document.Set("section", text.empty() ? "empty" : text, text);
    if (!text.empty()) document.Set(text, "key", "value");
  }
  const std::string serialised = document.Serialise();
  const IniDocument reread = IniDocument::Parse(serialised);
  // Comparing all sections at once also catches a text that broke into extra keys or sections,
  // such as one whose line feed was written raw.
  EXPECT_EQ(reread.Sections(), document.Sections()) << "written as:\n" << serialised;
}

// What a user wrote into the file outlives an update: comments, blank lines, order, lines this
// reader does not know, and the spelling of keys that did not change.
TEST(IniDocument, AnUpdateWrittenOverTheOldTextKeepsWhatItDoesNotChange) {
  const struct {
    const char* what;
    std::string_view text;
    // Each row carries its own edit, applied to the document parsed from its text.
    std::function<void(IniDocument&)> change;
    std::string_view written;
  } cases[] = {
      {"a changed key in its place, comments and unknown lines kept",
       "# my timings\n[Timing]\nA2=185   ; slower\nA1 = 160\nnonsense\n\n[Trivia]\nBots = X\n",
       [](IniDocument& d) { d.Set("Timing", "A1", "20"); },
       "# my timings\n[Timing]\nA2=185   ; slower\nA1 = 20\nnonsense\n\n[Trivia]\nBots = X\n"},
      {"a new key at the end of its section's last block, a new section at the end, CR LF kept",
       "\xEF\xBB\xBF[Timing]\r\nA1 = 1\r\n; end of timings\r\n[Other]\r\nk = v\r\n",
       [](IniDocument& d) {
         // The three calls cover three places for a new line: B1 follows A1, ahead of the closing
         // comment; Trivia is a new section at the end, after an empty line; "top" has no section
         // and goes before the first header, yet behind the byte-order mark.
         d.Set("Timing", "B1", "4");
         d.Set("Trivia", "Bots", "Bot");
         d.Set("", "top", "1");
       },
       "\xEF\xBB\xBFtop = 1\r\n[Timing]\r\nA1 = 1\r\nB1 = 4\r\n; end of timings\r\n[Other]\r\nk = v\r\n"
       "\r\n[Trivia]\r\nBots = Bot\r\n"},
      {"an erased section goes with its header, its comment stays; a superseded line goes",
       "[CLSID\\{A}]\n# why\nx = 1\n[Keep]\nk = 1\nk = 2\n[Broken\nb = 2\n",
       [](IniDocument& d) { d.EraseSectionTree("CLSID\\{A}"); }, "# why\n[Keep]\nk = 2\n[Broken\nb = 2\n"},
      {"a missing file", "", [](IniDocument& d) { d.Set("S", "k", "v"); }, "[S]\nk = v\n"},
  };
  for (const auto& c : cases) {
    IniDocument document = IniDocument::Parse(c.text);
    c.change(document);
    // The text handed over is the one the document was parsed from, so differences between the two
    // come from the change or from superseded lines.
    const std::string written = document.SerialiseOver(c.text);
    EXPECT_EQ(written, c.written) << c.what;
    // Kept lines must not alter the meaning: "[Broken" and its "b = 2" stay in the text but must
    // still be ignored when it is read again.
    EXPECT_EQ(IniDocument::Parse(written).Sections(), document.Sections()) << c.what;
  }
}

TEST(IniDocument, ErasingSectionTrees) {
  IniDocument document = IniDocument::Parse("[CLSID\\{A}]\nx = 1\n[CLSID\\{A}\\InprocServer32]\ny = 2\n"
                                            "[CLSID\\{AB}]\nz = 3\n[Other]\nl = w\n");
  // The named section goes together with the one whose name continues it after a backslash,
  // InprocServer32, while the similar {AB} has to stay.
  document.EraseSectionTree("CLSID\\{A}");
  EXPECT_EQ(document.Serialise(), "[CLSID\\{AB}]\nz = 3\n\n[Other]\nl = w\n");
  EXPECT_EQ(document.Get("CLSID\\{AB}", "z"), "3");
  EXPECT_EQ(document.Get("clsid\\{ab}", "z"), std::nullopt) << "names are case-sensitive";
}

}  // namespace
}  // namespace quizzle::platform
