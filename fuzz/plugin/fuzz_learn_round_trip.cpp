// Learns one pair of arbitrary text through the loaded module, as the trivia bot teaches it, then
// reloads and asks again, and checks the promise of learning: a pair that is kept is answered
// after "/loadanswer" exactly as before it, and a pair that is not kept is told in red, left
// out of Custom.dat and answered neither before nor after.
//
// Input: byte 0 picks Custom.dat before (bit 0: starts with the UTF-8 byte-order mark, bit 1:
// its last line lacks its line end); the rest is UTF-16 text, question and answer split at the
// first U+0000.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "automation/class_loader.h"
#include "automation/com_runtime.h"
#include "automation/late_bound_call.h"
#include "automation/ole_text.h"
#include "fuzz_temp_folder.h"
#include "platform/lower_case.h"
#include "plugin/cls_plugin_interface.h"
#include "recording_host.h"

namespace {

using quizzle::automation::Variant;
using quizzle::testing::RecordingHostObject;

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "learning broke its promise: %s\n", what);
  std::abort();
}

constexpr std::int32_t EmoteEvent = 23;

// The module copied into a folder of its own with its Trivia folder, registered in a private
// data folder, one object created and started.
struct Session {
  std::filesystem::path root, trivia;
  RecordingHostObject mainWindow, bot;
  IDispatch* plugin = nullptr;

  Session() {
    root = quizzle::fuzzing::NewTempFolder();
    trivia = root / "module" / "Trivia";
    std::filesystem::create_directories(trivia);
    const auto module = root / "module" / std::filesystem::path(QUIZZLE_MODULE_PATH).filename();
    std::filesystem::copy_file(QUIZZLE_MODULE_PATH, module);
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    CoInitialize(nullptr);
    std::string error;
    auto loaded = quizzle::automation::LoadComponentModule(module, &error);
    Require(loaded != nullptr && loaded->DllRegisterServer() == S_OK, "the module does not register");
    CLSID clsid{};
    Require(CLSIDFromProgID(quizzle::automation::OleText(quizzle::ids::ProgId), &clsid) == S_OK, "no class");
    void* object = nullptr;
    Require(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, &object) == S_OK, "no object");
    plugin = static_cast<IDispatch*>(object);
    SAFEARRAY* info = nullptr;
    VARIANT infoRef;
    VariantInit(&infoRef);
    V_VT(&infoRef) = VT_ARRAY | VT_BSTR | VT_BYREF;
    V_ARRAYREF(&infoRef) = &info;
    Call(u"RunPlugin", Variant::FromDispatch(&mainWindow), Variant::Adopt(infoRef));
    SafeArrayDestroy(info);
    Call(u"ProfileSwitch", Variant::FromDispatch(&bot), Variant::FromInt16(0));
    std::ofstream(trivia / "quiz.dat");
    Typed(u"/times 0 0 0 0 0 0");
  }

  template <class... Arguments>
  HRESULT Call(std::u16string_view member, Arguments&&... given) {
    std::vector<Variant> arguments;
    (arguments.push_back(std::forward<Arguments>(given)), ...);
    quizzle::automation::ExceptionInfo error;
    return quizzle::automation::InvokeByName(plugin, member, DISPATCH_METHOD, std::span(arguments), nullptr,
                                             error.get());
  }
  void Typed(std::u16string_view line) {
    Require(Call(u"MessageSend", Variant::FromString(line)) == S_OK, "a command failed");
  }
  void Emote(std::u16string_view text) {
    Require(Call(u"MessageReceive", Variant::FromInt16(0), Variant::FromInt32(EmoteEvent),
                 Variant::FromString(u"TriviaBot"), Variant::FromString(text), Variant::FromInt32(0),
                 Variant::FromInt32(0), Variant::FromString(u"")) == S_OK,
            "a chat event failed");
  }
  // What the module sends for `question`, asked by the trivia bot ("" when nothing).
  std::u16string Ask(std::u16string_view question) {
    bot.calls.clear();
    Emote(u"(1) $5 Question: " + std::u16string(question));
    const auto sent = bot.Sent();
    return sent.empty() ? u"" : sent.back();
  }
  std::string Custom() const {
    std::ifstream in(trivia / "Custom.dat", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

bool Holds(std::u16string_view text, std::u16string_view part) {
  return quizzle::platform::ContainsIgnoringCase(text, part);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Session session;
  if (size == 0) return 0;
  std::u16string text;
  for (std::size_t i = 1; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  const std::size_t split = text.find(u'\0');
  const std::u16string question = text.substr(0, split);
  const std::u16string answer = split == std::u16string::npos ? u"" : text.substr(split + 1);
  // Lines the bot's own words would make something else than a question and its reveal.
  if (question.empty() || Holds(question, u"well done.") || Holds(question, u"the answer(s):") ||
      Holds(answer, u"well done.") || answer.find(u'$') != std::u16string::npos ||
      quizzle::platform::EqualsIgnoringCase(question, u"Old?")) {
    return 0;
  }

  std::string before = (data[0] & 1) ? "\xEF\xBB\xBF" : "";
  before += (data[0] & 2) ? "Old?|old" : "Old?|old\r\n";
  std::ofstream(session.trivia / "Custom.dat", std::ios::binary | std::ios::trunc) << before;
  session.Typed(u"/loadanswer quiz.dat");

  Require(session.Ask(question).empty(), "an unknown question was answered");
  session.bot.calls.clear();
  session.Emote(u"the answer(s): " + answer);
  const auto lines = session.bot.Lines();
  bool refused = false;
  for (const auto& line : lines) {
    Require(!line.starts_with(u"Could not save"), "the save failed");
    refused |= line.starts_with(u"Not learned: ");
  }
  const std::u16string expected = refused ? u"" : quizzle::platform::LowerCase(answer);
  Require(session.Ask(question) == expected, "answered differently before the reload");
  session.Typed(u"/loadanswer quiz.dat");
  Require(session.Ask(question) == expected, "answered differently after the reload");
  Require(session.Ask(u"Old?") == u"old", "the earlier line changed");
  if (refused) Require(session.Custom() == before, "a refused pair was written");
  return 0;
}
