/*
 * Runs the text file functions against real files in a temporary folder and checks bytes, decoded
 * text and error numbers. The reading tests go through ReadAll, which joins the delivered blocks
 * before decoding. The appending tests compare the whole file afterwards, so a failed append must
 * leave the old bytes untouched. Failures go through ExpectFailure, which wants the right number
 * and the file's path in the description. Steps that depend on permissions or a size limit run
 * through the child helpers.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/failure.h"
#include "support/child_part.h"
#include "support/temp_folder.h"

namespace quizzle::platform {
namespace {

using quizzle::testing::TempFolder;

// The file's blocks put together and decoded as a whole.
std::u16string ReadAll(const std::filesystem::path& file) {
  // Blocks are joined before decoding because a block may end inside a multi-byte sequence;
  // decoding each one alone would turn the halves into U+FFFD.
  std::string bytes;
  TextEncoding encoding = TextEncoding::Windows1252;
  ReadTextFile(file, [&](TextEncoding blockEncoding, std::string_view block) {
    encoding = blockEncoding;
    bytes.append(block);
  });
  // One UTF-16 unit per byte is always room enough: four UTF-8 bytes give two units, and an
  // ill-formed byte gives at most one U+FFFD. The returned count then trims the rest, so the three
  // bytes of a euro sign leave one unit.
  std::u16string text(bytes.size(), u'\0');
  text.resize(DecodeText(encoding, bytes, text.data()));
  return text;
}

std::u16string Windows1252Text(std::string_view bytes) {
  std::u16string text(bytes.size(), u'\0');
  text.resize(DecodeWindows1252(bytes, text.data()));
  return text;
}

// A row: the file a step works on and the failure the step must give.
struct FailureCase {
  const char* name;
  std::filesystem::path file;
  ErrorNumber number;
};

// Runs `step`, which must throw the row's Failure with a description that names the row's file.
template <class Step>
void ExpectFailure(const FailureCase& c, Step step) {
  // ADD_FAILURE is reached only when the step returns normally. It does not throw, so the handler
  // below never sees it.
  try {
    step();
    ADD_FAILURE() << c.name << ": no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), c.number) << c.name << ": " << failure.what();
    EXPECT_NE(std::string(failure.what()).find(c.file.string()), std::string::npos)
        << c.name << ": the description names no file: " << failure.what();
  }
}

TEST(Windows1252Test, EveryByteDecodesAndEncodesBackToItself) {
  std::string bytes;
  // The counter is an int because a char could not reach 256 and the loop would not end.
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  const std::u16string text = Windows1252Text(bytes);
  ASSERT_EQ(text.size(), 256u);
  EXPECT_EQ(text[0x41], u'A');
  EXPECT_EQ(text[0x80], u'\u20AC');
  EXPECT_EQ(text[0x81], u'\u0081');  // undefined in the code page: the C1 control
  EXPECT_EQ(text[0x9F], u'\u0178');
  EXPECT_EQ(text[0xA0], u'\u00A0');
  EXPECT_EQ(text[0xFF], u'\u00FF');
  EXPECT_EQ(EncodeWindows1252(text), bytes);
}

TEST(Windows1252Test, HighByteAfterAnAsciiRun) {
  // Long ASCII runs take a faster path; the byte after one must still be looked up.
  EXPECT_EQ(Windows1252Text(std::string(17, 'a') + "\x93q\x94"), std::u16string(17, u'a') + u"\u201Cq\u201D");
}

TEST(Windows1252Test, UnencodableCharactersBecomeQuestionMarks) {
  // The euro row splits its literal because a hex escape takes every hex digit that follows, and
  // "\x805" would be one escape. The emoji is two UTF-16 units, D83D and DE00, yet must give a
  // single '?'.
  const struct {
    std::u16string_view text;
    std::string_view bytes;
  } cases[] = {
      {u"caf\u00E9 \u20AC5", "caf\xE9 \x80"
                             "5"},
      {u"\u0100x", "?x"},
      {u"a\U0001F600b", "a?b"},  // one character, one '?'
      {u"\xD800z", "?z"},        // lone surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeWindows1252(c.text), c.bytes);
}

TEST(ReadTextFileTest, ChoosesTheEncodingByTheMark) {
  // Literals are split after "\xBF" where the text goes on with hex digits such as "caf". E2 82 is
  // the valid start of a sequence and gives one U+FFFD, while ED A0 80 gives three, since A0 may
  // not follow ED and each byte then counts alone.
  const struct {
    const char* name;
    std::string_view bytes;
    std::u16string_view text;
  } cases[] = {
      {"no mark: Windows-1252", "caf\xE9\r\n", u"caf\u00E9\r\n"},
      {"mark: UTF-8, mark dropped",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9 \xE2\x82\xAC",
       u"caf\u00E9 \u20AC"},
      {"mark only", "\xEF\xBB\xBF", u""},
      {"part of a mark is Windows-1252", "\xEF\xBB", u"\u00EF\u00BB"},
      {"four-byte sequence", "\xEF\xBB\xBF\xF0\x9F\x98\x80", u"\U0001F600"},
      {"truncated sequence at the end",
       "\xEF\xBB\xBF"
       "a\xE2\x82",
       u"a\uFFFD"},
      {"truncated sequence inside", "\xEF\xBB\xBF\xE2\x82x", u"\uFFFDx"},
      {"encoded surrogate", "\xEF\xBB\xBF\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"stray trail byte", "\xEF\xBB\xBF\x80", u"\uFFFD"},
      {"empty file", "", u""},
  };
  TempFolder folder;
  for (const auto& c : cases) EXPECT_EQ(ReadAll(folder.Write("f.txt", c.bytes)), c.text) << c.name;
}

TEST(ReadTextFileTest, LargeFileComesInBlocksWithItsEncoding) {
  std::string utf8 = "\xEF\xBB\xBF";
  // Every seventh character is one byte and the others three, so the pattern repeats after 19
  // bytes. That makes 42,858 + 3 * 257,142 = 814,284 bytes after the mark, enough to need several
  // blocks.
  for (int i = 0; i < 300'000; ++i) utf8 += (i % 7 == 0) ? "x" : "\xE2\x82\xAC";
  TempFolder folder;
  std::string bytes;
  int blocks = 0;
  ReadTextFile(folder.Write("big.txt", utf8), [&](TextEncoding encoding, std::string_view block) {
    EXPECT_EQ(encoding, TextEncoding::Utf8) << "block " << blocks;
    ++blocks;
    bytes.append(block);
  });
  // Compared inside EXPECT_TRUE so that a mismatch reports two sizes instead of printing both long
  // strings.
  EXPECT_GT(blocks, 1);
  EXPECT_TRUE(bytes == std::string_view(utf8).substr(3))
      << "got " << bytes.size() << " bytes of the " << utf8.size() - 3 << " after the mark";
}

// Whatever the name stands for, opening returns at once: a FIFO without a writer would block
// open() for ever, a device would feed the reader without end.
TEST(ReadTextFileTest, Failures) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "sub");
  ASSERT_EQ(::mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
  // /proc/self/mem opens like a regular file, but reading at offset 0 fails because nothing is
  // mapped there. It therefore reaches the read error that the other rows, refused earlier, do
  // not.
  const FailureCase cases[] = {
      {"missing file", folder.path() / "missing.txt", ErrorNumber::FileNotFound},
      {"missing folder", folder.path() / "nowhere" / "a.txt", ErrorNumber::FileNotFound},
      {"a folder", folder.path() / "sub", ErrorNumber::PathFileAccess},
      {"a FIFO", folder.path() / "fifo", ErrorNumber::PathFileAccess},
      {"a device", "/dev/zero", ErrorNumber::PathFileAccess},
      {"read failing after opening", "/proc/self/mem", ErrorNumber::DeviceIo},
  };
  for (const FailureCase& c : cases) ExpectFailure(c, [&c] { ReadAll(c.file); });
}

TEST(ReadTextFileTest, ALinkToARegularFileIsRead) {
  TempFolder folder;
  // The check for a regular file must look at the link's target; judging the link itself would
  // refuse this file.
  std::filesystem::create_symlink(folder.Write("real.txt", "q|a"), folder.path() / "link.txt");
  EXPECT_EQ(ReadAll(folder.path() / "link.txt"), u"q|a");
}

TEST(ReadTextFileTest, UnreadableFile) {
  TempFolder folder;
  const auto file = folder.Write("locked.txt", "q|a\r\n");
  std::filesystem::permissions(file, std::filesystem::perms::none);
  // Permission bits do not stop root, so without dropping privileges the file would open and the
  // test would fail when run as root.
  quizzle::testing::RunUnprivileged(folder.path(), [&file] {
    ExpectFailure({"locked file", file, ErrorNumber::PermissionDenied}, [&file] { ReadAll(file); });
  });
}

TEST(AppendTextTest, WritesInTheEncodingOfTheFileOnALineOfItsOwn) {
  // An unfinished last line gets "\r\n" before the new text. A lone LF already ends its line, and
  // a file holding only the mark has no line to end, so neither gets one.
  const struct {
    const char* name;
    const char* before;  // nullptr: no file
    std::u16string_view line;
    std::string_view after;
  } cases[] = {
      {"new file is Windows-1252", nullptr, u"caf\u00E9|\u20AC\r\n", "caf\xE9|\x80\r\n"},
      {"Windows-1252 file", "a|b\r\n", u"c|d\r\n", "a|b\r\nc|d\r\n"},
      {"UTF-8 file",
       "\xEF\xBB\xBF"
       "a|b\r\n",
       u"\u0100|\U0001F600\r\n",
       "\xEF\xBB\xBF"
       "a|b\r\n\xC4\x80|\xF0\x9F\x98\x80\r\n"},
      {"last line without its end", "Old?|old", u"New?|new\r\n", "Old?|old\r\nNew?|new\r\n"},
      {"last line ending in a lone LF", "Old?|old\n", u"New?|new\r\n", "Old?|old\nNew?|new\r\n"},
      {"UTF-8 file of the mark alone", "\xEF\xBB\xBF", u"q|a\r\n", "\xEF\xBB\xBFq|a\r\n"},
      {"UTF-8 file without its last line end", "\xEF\xBB\xBFx|y", u"q|a\r\n", "\xEF\xBB\xBFx|y\r\nq|a\r\n"},
  };
  for (const auto& c : cases) {
    // A fresh folder for each row keeps the nullptr row free of a file left by an earlier one.
    TempFolder folder;
    if (c.before) folder.Write("f.txt", c.before);
    EXPECT_TRUE(AppendKeepsText(folder.path() / "f.txt", c.line)) << c.name;
    AppendText(folder.path() / "f.txt", c.line);
    EXPECT_EQ(folder.Read("f.txt"), c.after) << c.name;
  }
}

TEST(AppendTextTest, TextTheEncodingCannotHoldIsNotWritten) {
  // The row with U+00EF U+00BB U+00BF can be encoded in Windows-1252, but its bytes EF BB BF at
  // the start of an empty file would be read back as the UTF-8 mark. An empty string here means an
  // existing empty file, unlike nullptr.
  const struct {
    const char* name;
    const char* before;
    std::u16string_view line;
  } cases[] = {
      {"Greek in a new file", nullptr, u"\u0391|x\r\n"},
      {"Greek in a Windows-1252 file", "a|b\r\n", u"\u0391|x\r\n"},
      {"a new file starting with the bytes of the UTF-8 mark", "", u"\u00EF\u00BB\u00BFq|a\r\n"},
      {"lone surrogate in a UTF-8 file", "\xEF\xBB\xBF", u"\xDC00|x\r\n"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    if (c.before) folder.Write("f.txt", c.before);
    // The prediction and the append must agree: where AppendKeepsText says no, AppendText throws
    // and writes nothing.
    EXPECT_FALSE(AppendKeepsText(folder.path() / "f.txt", c.line)) << c.name;
    ExpectFailure({c.name, folder.path() / "f.txt", ErrorNumber::DeviceIo},
                  [&] { AppendText(folder.path() / "f.txt", c.line); });
    EXPECT_EQ(folder.Read("f.txt"), c.before ? c.before : "") << c.name;
  }
}

TEST(AppendTextTest, Failures) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "sub");
  ASSERT_EQ(::mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
  // A missing folder is PathNotFound here, though reading reports FileNotFound for it. Writes to
  // /dev/full fail for want of space, so PathFileAccess shows that the device is refused for its
  // kind, before writing.
  const FailureCase cases[] = {
      {"missing folder", folder.path() / "nowhere" / "Custom.dat", ErrorNumber::PathNotFound},
      {"a folder", folder.path() / "sub", ErrorNumber::PathFileAccess},
      {"a FIFO", folder.path() / "fifo", ErrorNumber::PathFileAccess},
      {"a device", "/dev/full", ErrorNumber::PathFileAccess},
  };
  for (const FailureCase& c : cases) ExpectFailure(c, [&c] { AppendText(c.file, u"q|a\r\n"); });
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "nowhere")) << "the folder was created";
}

// A write that stops partway (a full disk; here a file-size limit) leaves no part of the line.
TEST(AppendTextTest, AWriteCutShortIsCutOffAgain) {
  TempFolder folder;
  const std::string before(1000, 'x');
  const auto file = folder.Write("Custom.dat", before + "|y\r\n");
  // The file holds 1,004 bytes, so the limit leaves room for 6 of the line's 23. The write starts,
  // stops after "Capita", and those bytes must be removed again.
  quizzle::testing::RunWithFileSizeLimit(1010, [&file] {
    ExpectFailure({"file-size limit", file, ErrorNumber::DiskFull},
                  [&file] { AppendText(file, u"Capital of Peru?|Lima\r\n"); });
  });
  EXPECT_EQ(folder.Read("Custom.dat"), before + "|y\r\n");
}

TEST(AppendTextTest, ReadOnlyFile) {
  TempFolder folder;
  const auto file = folder.Write("Custom.dat", "a|b\r\n");
  // The owner keeps read permission so that the content can still be checked after the refused
  // append.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  quizzle::testing::RunUnprivileged(folder.path(), [&file] {
    ExpectFailure({"read-only file", file, ErrorNumber::PermissionDenied}, [&file] { AppendText(file, u"q|a\r\n"); });
  });
  EXPECT_EQ(folder.Read("Custom.dat"), "a|b\r\n");
}

}  // namespace
}  // namespace quizzle::platform
