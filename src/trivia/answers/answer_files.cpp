#include "trivia/answers/answer_files.h"

#include <algorithm>
#include <exception>
#include <string>

#include "trivia/answers/answer_field_reader.h"
#include "trivia/answers/answer_line.h"
#include "platform/failure.h"
#include "platform/text_file.h"
#include "platform/utf16.h"

namespace quizzle {

std::filesystem::path TriviaFolder(const std::filesystem::path& moduleFile) {
  return moduleFile.parent_path() / "Trivia";
}

std::filesystem::path TriviaFile(const std::filesystem::path& triviaFolder, std::u16string_view name) {
  // Joined as text rather than with operator/, so a name typed with a leading '/' still names a
  // file inside the folder instead of replacing the whole path.
  // Through UTF-8 text, which every system's paths take without loss.
  const std::string utf8 = platform::ToUtf8(name);
  std::filesystem::path file = triviaFolder;
  file += std::filesystem::path::preferred_separator;
  file += std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
  return file;
}

std::filesystem::path AnswerFileFolder(const std::filesystem::path& own, const std::filesystem::path& shared,
                                       std::u16string_view name) {
  if (shared.empty()) return own;
  const std::filesystem::path typed = TriviaFile({}, name).relative_path();
  const bool climbs = std::any_of(typed.begin(), typed.end(), [](const std::filesystem::path& step) {
    return step == "..";
  });
  if (climbs || name.find(u':') != std::u16string_view::npos) {
    throw Failure(ErrorNumber::BadFileName,
                  "\"" + platform::ToUtf8(name) + "\" names a file outside the Trivia folder");
  }
  // A file in neither folder is reported missing from the one the user keeps.
  std::error_code missing;
  if (name == CustomFileName || std::filesystem::exists(TriviaFile(own, name), missing) ||
      !std::filesystem::exists(TriviaFile(shared, name), missing)) {
    return own;
  }
  return shared;
}

void LoadAnswerFile(AnswerList& list, const std::filesystem::path& triviaFolder, std::u16string_view name) {
  const std::filesystem::path file = TriviaFile(triviaFolder, name);
  const AnswerList::Bulk bulk(list);  // indexes what was read, even when reading fails midway
  // A file of n bytes decodes to at most n code units; separators make the estimate a little high.
  std::error_code unknownSize;
  const auto bytes = std::filesystem::file_size(file, unknownSize);
  if (!unknownSize) list.ReserveText(static_cast<std::size_t>(bytes));
  // One pass: fields are cut from the bytes, and each is decoded straight into the list.
  platform::TextEncoding encoding = platform::TextEncoding::Windows1252;
  AnswerFieldReader reader([&](std::string_view field) { list.AppendDecodedEntry(encoding, field); });
  // A read failing midway throws out of here before Finish: the fields completed so far stay
  // in the list, the one cut short does not.
  platform::ReadTextFile(file, [&](platform::TextEncoding fileEncoding, std::string_view block) {
    encoding = fileEncoding;
    reader.Feed(block);
  });
  reader.Finish();
}

namespace {

// Runs one step that must not end the learning; false when it failed.
template <class Step>
bool Passed(Step&& step) noexcept {
  try {
    step();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

std::optional<std::u16string> LearnPair(AnswerList& list, const std::filesystem::path& triviaFolder,
                                        std::u16string_view question, std::u16string_view answer,
                                        const std::function<void()>& betweenSteps) {
  // Learning happens inside a chat event, which must never fail: each step that cannot be
  // completed is passed over and the next one runs.
  std::optional<std::u16string> whyNot;
  Passed([&] { whyNot = Timer::WhyNotKept(triviaFolder, question, answer); });
  if (!whyNot) {
    Passed([&] {
      std::u16string entry;
      entry.reserve(question.size() + 1 + answer.size());
      entry.append(question).append(u"|").append(answer);
      list.AppendEntry(entry);
    });
  }
  if (betweenSteps) Passed(betweenSteps);
  if (whyNot) return u"Not learned: " + *whyNot + u".";
  std::optional<std::u16string> problem;
  try {
    Timer::SaveToCustom(triviaFolder, question, answer);
  } catch (const std::exception& failure) {
    Passed([&] { problem = u"Could not save to Custom.dat: " + platform::FromUtf8(failure.what()); });
    if (!problem) problem = u"Could not save to Custom.dat.";
  } catch (...) {
    problem = u"Could not save to Custom.dat.";
  }
  return problem;
}

}  // namespace quizzle

namespace Timer {
namespace {

std::filesystem::path CustomFile(const std::filesystem::path& triviaFolder) {
  return quizzle::TriviaFile(triviaFolder, quizzle::CustomFileName);
}

}  // namespace

std::optional<std::u16string> WhyNotKept(const std::filesystem::path& triviaFolder, std::u16string_view question,
                                         std::u16string_view answer) {
  const quizzle::AnswerLine line = quizzle::AnswerLineFor(question, answer);
  if (line.text.empty()) return line.whyNot;
  if (!quizzle::platform::AppendKeepsText(CustomFile(triviaFolder), line.text)) {
    return u"Custom.dat's encoding cannot hold all its characters (a Custom.dat that starts with the "
           u"UTF-8 byte-order mark keeps them)";
  }
  return std::nullopt;
}

void SaveToCustom(const std::filesystem::path& triviaFolder, std::u16string_view question,
                  std::u16string_view answer) {
  const quizzle::AnswerLine line = quizzle::AnswerLineFor(question, answer);
  if (line.text.empty()) {
    throw quizzle::Failure(quizzle::ErrorNumber::DeviceIo,
                           "Not written to Custom.dat: " + quizzle::platform::ToUtf8(line.whyNot) + ".");
  }
  // One append of the whole line, so two writers never interleave inside it.
  quizzle::platform::AppendText(CustomFile(triviaFolder), line.text);
}

}  // namespace Timer
