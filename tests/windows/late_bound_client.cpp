// Plays a host against the real Quizzle.dll: registers it with regsvr32, creates it by its
// programmatic identifier, calls every operation by name with the variant types a host passes,
// plays one question from the channel to the reply, and unregisters it again.
// Usage: late_bound_client <full path of Quizzle.dll>        the whole road
//        late_bound_client --registered <full path>          creatable by ProgID, served by that file
//        late_bound_client --unregistered                    not creatable from this bitness
//        late_bound_client --gone                            nor is its ProgID left anywhere
// Prints a last line with "PASSED" only when every check held; the exit code says the same.
#include <windows.h>
#include <oleauto.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "automation/late_bound_call.h"
#include "automation/string_vector.h"
#include "automation/variant.h"
#include "platform/windows/wide_text.h"
#include "plugin/cls_plugin_interface.h"
#include "recording_host.h"

namespace quizzle::wine_test {
namespace {

using automation::Variant;

// Both counters are changed only in Expect and read by Report at the end, so a check that goes
// around Expect would not show in the exit code.
int checks = 0;
int failures = 0;

// The first call only measures. With a length of -1 the size includes the terminating null, which
// therefore ends up inside the string; printing through c_str() stops at it.
void Say(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), size, nullptr, nullptr);
  std::printf("%s\n", utf8.c_str());
}

// A failed check is printed and counted but stops nothing. Callers that go on to use a pointer
// must test it themselves after the check.
void Expect(bool held, const std::wstring& what, const std::wstring& got, const std::wstring& expected) {
  ++checks;
  if (held) return;
  ++failures;
  Say(L"FAILED " + what + L": got [" + got + L"], expected [" + expected + L"]");
}

void ExpectEqual(const std::wstring& what, const std::wstring& got, const std::wstring& expected) {
  Expect(got == expected, what, got, expected);
}

// The cast keeps failure codes, which are negative as a long, readable: DISP_E_EXCEPTION gives
// 0x80020009. That is ten characters and a terminator, within the 16 of the buffer.
std::wstring Hex(long value) {
  wchar_t text[16];
  std::swprintf(text, 16, L"0x%08lX", static_cast<unsigned long>(value));
  return text;
}

void ExpectResult(const std::wstring& what, HRESULT got, HRESULT expected) {
  Expect(got == expected, what, Hex(got), Hex(expected));
}

// An empty list gives an empty text, which is what the "argument mistakes" checks compare with.
std::wstring Joined(const std::vector<std::wstring>& items) {
  std::wstring text;
  for (const std::wstring& item : items) text += (text.empty() ? L"" : L" | ") + item;
  return text;
}

// Puts the colour in front of each line, so one comparison covers colour, text and order: colour
// 65280 with text "Hey" becomes "65280:Hey".
std::wstring Joined(const std::vector<ChatLine>& lines) {
  std::vector<std::wstring> items;
  for (const ChatLine& line : lines) items.push_back(std::to_wstring(line.colour) + L":" + line.text);
  return Joined(items);
}

// The fold pushes the arguments from left to right, in the order of the method's parameters. Each
// temporary is moved into the vector, where a braced list would have to copy it.
template <typename... Arguments>
std::vector<Variant> Args(Arguments&&... arguments) {
  std::vector<Variant> list;
  (list.push_back(std::forward<Arguments>(arguments)), ...);
  return list;
}

Variant Text(std::wstring_view text) { return Variant::FromString(platform::Utf16(text)); }

// A string array passed by reference, as hosts pass Info and the menus.
class StringArray {
 public:
  explicit StringArray(std::initializer_list<std::u16string_view> items)
      : array_(automation::NewStringVector({items.begin(), items.size()})) {}
  // The destructor destroys the array, so a copy would destroy the same one a second time.
  StringArray(const StringArray&) = delete;
  StringArray& operator=(const StringArray&) = delete;
  ~StringArray() { SafeArrayDestroy(array_); }

  // For calls through the vtable. The callee may put another array in this place; the destructor
  // then frees whichever one is there at the end.
  SAFEARRAY** Address() { return &array_; }
  // The variant only points at array_ and does not own it, so this object must outlive the call.
  // What the callee stores through the reference is what Describe shows afterwards.
  Variant ByReference() {
    VARIANT reference;
    VariantInit(&reference);
    V_VT(&reference) = VT_BYREF | VT_ARRAY | VT_BSTR;
    V_ARRAYREF(&reference) = &array_;
    return Variant::Adopt(reference);
  }
  // "lower..upper: item | item", so the bounds show in a failure too.
  std::wstring Describe() const {
    if (array_ == nullptr) return L"(no array)";
    // The starting values are those of an empty range, so the loop does not run if the bounds
    // can't be read. An array without items reads "0..-1: ".
    LONG lower = 0, upper = -1;
    SafeArrayGetLBound(array_, 1, &lower);
    SafeArrayGetUBound(array_, 1, &upper);
    std::vector<std::wstring> items;
    for (LONG i = lower; i <= upper; ++i) {
      BSTR item = nullptr;
      // SafeArrayGetElement hands out a copy of the string, so each one is freed here. A null BSTR
      // counts as an empty text.
      SafeArrayGetElement(array_, &i, &item);
      items.emplace_back(item == nullptr ? L"" : item);
      SysFreeString(item);
    }
    return std::to_wstring(lower) + L".." + std::to_wstring(upper) + L": " + Joined(items);
  }

 private:
  SAFEARRAY* array_ = nullptr;
};

// One by-name call; a failure's EXCEPINFO is kept for the checks.
struct Outcome {
  // DISP_E_EXCEPTION here means that the details are in `error`; `value` holds what the member
  // returned.
  HRESULT result;
  Variant value;
  automation::ExceptionInfo error;
};

// The arguments are taken by value because InvokeByName gets a writable span, and this vector
// stays alive until the call returns.
void CallInto(Outcome& outcome, IDispatch* object, std::wstring_view name, std::vector<Variant> arguments) {
  outcome.result = automation::InvokeByName(object, platform::Utf16(name), DISPATCH_METHOD,
                                            std::span<Variant>(arguments), outcome.value.Out(), outcome.error.get());
}

// Calls a member that has no result and checks that it succeeded.
void CallOk(IDispatch* object, const wchar_t* name, std::vector<Variant> arguments) {
  // The comparison is with S_OK itself, so another success code such as S_FALSE fails too.
  Outcome outcome;
  CallInto(outcome, object, name, std::move(arguments));
  ExpectResult(std::wstring(name) + L" result", outcome.result, S_OK);
}

// MessageSend: the verdict must come back as a Boolean variant.
void ExpectVerdict(IDispatch* plugin, const std::wstring& line, bool expected) {
  Outcome outcome;
  CallInto(outcome, plugin, L"MessageSend", Args(Text(line)));
  ExpectResult(L"MessageSend \"" + line + L"\" result", outcome.result, S_OK);
  // The type is looked at before the union is read as a Boolean. A number would be reported by its
  // type, a VT_I4 as "type 3", and fail even if its value were right.
  const bool isBool = outcome.value.type() == VT_BOOL;
  const std::wstring got = isBool ? (V_BOOL(outcome.value.get()) == VARIANT_TRUE ? L"VT_BOOL True" : L"VT_BOOL False")
                                  : L"type " + std::to_wstring(outcome.value.type());
  ExpectEqual(L"MessageSend \"" + line + L"\" verdict", got, expected ? L"VT_BOOL True" : L"VT_BOOL False");
}

// Passes all seven arguments, the five optional ones included. The call has no result to look at;
// its effects are read from the chat and sent lists of the RecordingHost.
void Emote(IDispatch* plugin, const std::wstring& text) {
  CallOk(plugin, L"MessageReceive",
         Args(Variant::FromInt16(0), Variant::FromInt32(23), Text(L"TriviaBot"), Text(text), Variant::FromInt32(0),
              Variant::FromInt32(0), Text(L"")));
}

// Runs a program of the Wine system (regsvr32) and gives its exit code.
DWORD RunProgram(std::wstring commandLine) {
  // CreateProcessW may write into the command line, which is why it is taken by value and passed
  // as a writable buffer.
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    // The high bit keeps a failed start apart from success and from the usual exit codes: error 2
    // comes back as 0x80000002.
    return GetLastError() | 0x80000000u;
  }
  // There is no time limit. The callers pass /s to regsvr32, since a message box would hold up
  // this wait until someone closed it.
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

// A null name reads the key's default value. A value that is absent, not a string or too long for
// the buffer gives "(missing)", so the caller's comparison fails and shows it.
std::wstring ReadRegistryText(HKEY root, const std::wstring& key, const wchar_t* name) {
  wchar_t value[1024] = {};
  DWORD bytes = sizeof value;
  if (RegGetValueW(root, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &bytes) != ERROR_SUCCESS) {
    return L"(missing)";
  }
  return value;
}

std::wstring GuidText(REFGUID guid) {
  // A GUID in braces takes 38 characters and a terminator.
  wchar_t text[40] = {};
  StringFromGUID2(guid, text, 40);
  return text;
}

// Converts to the system's ANSI code page, both for the question file the plug-in reads and for
// the bytes expected in the file it writes. The length is given explicitly, so no terminating null
// is added.
std::string CodePageBytes(const std::wstring& text) {
  const int size =
      WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  return bytes;
}

// Makes one character of each byte, so a difference in encoding shows in the failure text. Control
// bytes are written with their decimal number: a carriage return as \x13, a line feed as \x10.
std::wstring Widened(const std::string& bytes) {
  std::wstring text;
  for (unsigned char b : bytes) text += b < 0x20 ? L"\\x" + std::to_wstring(b) : std::wstring(1, b);
  return text;
}

// A file that is missing gives an empty string, which then fails the comparison. Binary mode keeps
// the line ends as they are on disk.
std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

const wchar_t* const ProgId = L"Quizzle.clsPlugin";
// Under HKEY_CURRENT_USER. RunRoad deletes the parent key first, so the timings read here were
// stored during this run.
const wchar_t* const SettingsKey = L"Software\\Quizzle\\Timing";
constexpr long Green = 65280, Red = 255;

// The shape of _clsPlugin as hosts read it from the registered type library: each member's
// dispatch identifier, vtable slot after IDispatch's seven, and parameter count.
void CheckTypeLibrary() {
  // The library is looked up by its identifier and version 1.0 in the registry, not loaded from
  // the DLL's path, so this also checks that regsvr32 registered it.
  ITypeLib* library = nullptr;
  ExpectResult(L"LoadRegTypeLib", LoadRegTypeLib(ids::LIBID_Quizzle, 1, 0, LOCALE_NEUTRAL, &library), S_OK);
  if (library == nullptr) return;
  BSTR name = nullptr;
  // Index -1 asks for the name of the library itself instead of one of its types.
  library->GetDocumentation(-1, &name, nullptr, nullptr, nullptr);
  ExpectEqual(L"type library name", name ? name : L"", L"Quizzle");
  SysFreeString(name);

  ITypeInfo* dispatchInfo = nullptr;
  library->GetTypeInfoOfGuid(ids::IID__clsPlugin, &dispatchInfo);
  ITypeInfo* info = nullptr;
  // For a dual interface the library gives the dispatch view first. Index -1 asks that view for
  // its vtable counterpart, and fails if there is none, which leaves `info` null.
  HREFTYPE vtableRef = 0;
  if (dispatchInfo != nullptr && SUCCEEDED(dispatchInfo->GetRefTypeOfImplType(-1, &vtableRef))) {
    dispatchInfo->GetRefTypeInfo(vtableRef, &info);
  }
  Expect(info != nullptr, L"_clsPlugin is dual", L"no vtable interface", L"one");
  if (info != nullptr) {
    TYPEATTR* attributes = nullptr;
    info->GetTypeAttr(&attributes);
    // Only these three flags must be set; others may be there as well.
    const WORD wanted = TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION;
    Expect((attributes->wTypeFlags & wanted) == wanted, L"_clsPlugin flags", Hex(attributes->wTypeFlags),
           L"hidden, dual, oleautomation: " + Hex(wanted));
    ExpectEqual(L"_clsPlugin member count", std::to_wstring(attributes->cFuncs), L"7");
    info->ReleaseTypeAttr(attributes);

    struct Slot {
      const wchar_t* name;
      int parameters;
      int optional;
    };
    // The order counts: entry i must have identifier i + 1 and slot 7 + i. MessageSend, at index
    // 5, is expected with id 6 in slot 12. Its two parameters are the line and the returned
    // verdict, which the vtable view counts as a parameter.
    const Slot slots[] = {{L"RunPlugin", 2, 0},     {L"AddToUserMenu", 1, 0}, {L"AddToPluginsMenu", 1, 0},
                          {L"ProfileSwitch", 2, 0}, {L"MenuClicked", 2, 1},   {L"MessageSend", 2, 0},
                          {L"MessageReceive", 7, 5}};
    for (UINT i = 0; i < std::size(slots); ++i) {
      FUNCDESC* function = nullptr;
      // An index past the last member fails here; the member count above has then already been
      // reported as wrong.
      if (FAILED(info->GetFuncDesc(i, &function))) continue;
      BSTR member = nullptr;
      info->GetDocumentation(function->memid, &member, nullptr, nullptr, nullptr);
      // oVft is an offset in bytes. Dividing by the pointer size gives the same slot in both
      // bitnesses: 48 / 4 and 96 / 8 are both 12.
      const std::wstring got = std::wstring(member ? member : L"") + L" id " + std::to_wstring(function->memid) +
                               L" slot " + std::to_wstring(function->oVft / static_cast<int>(sizeof(void*))) +
                               L" params " + std::to_wstring(function->cParams);
      const std::wstring expected = std::wstring(slots[i].name) + L" id " + std::to_wstring(i + 1) + L" slot " +
                                    std::to_wstring(7 + i) + L" params " + std::to_wstring(slots[i].parameters);
      ExpectEqual(L"member " + std::to_wstring(i), got, expected);
      int optional = 0;
      for (SHORT p = 0; p < function->cParams; ++p) {
        if (function->lprgelemdescParam[p].paramdesc.wParamFlags & PARAMFLAG_FOPT) ++optional;
      }
      ExpectEqual(std::wstring(slots[i].name) + L" optional parameters", std::to_wstring(optional),
                  std::to_wstring(slots[i].optional));
      SysFreeString(member);
      // The description belongs to the type info that gave it, so it goes back before `info` is
      // released.
      info->ReleaseFuncDesc(function);
    }
    info->Release();
  }
  if (dispatchInfo != nullptr) dispatchInfo->Release();
  library->Release();
}

// Follows the links COM uses: from the ProgID to the class, and from the class to its DLL and its
// type library.
void CheckRegistration(const std::wstring& module) {
  const std::wstring classKey = L"CLSID\\" + GuidText(ids::CLSID_clsPlugin);
  ExpectEqual(L"ProgID's class", ReadRegistryText(HKEY_CLASSES_ROOT, std::wstring(ProgId) + L"\\CLSID", nullptr),
              GuidText(ids::CLSID_clsPlugin));
  const std::wstring server = ReadRegistryText(HKEY_CLASSES_ROOT, classKey + L"\\InprocServer32", nullptr);
  // Case is ignored, as in Windows file names. The text must otherwise match, which is why the
  // program wants the full path and not a relative one.
  Expect(_wcsicmp(server.c_str(), module.c_str()) == 0, L"InprocServer32", server, module);
  ExpectEqual(L"class's type library", ReadRegistryText(HKEY_CLASSES_ROOT, classKey + L"\\TypeLib", nullptr),
              GuidText(ids::LIBID_Quizzle));
  CheckTypeLibrary();
}

// Gives null when creation failed, with the failure already counted; otherwise the caller owns one
// reference and must release it.
IDispatch* CreateByProgId() {
  CLSID clsid{};
  ExpectResult(L"CLSIDFromProgID", CLSIDFromProgID(ProgId, &clsid), S_OK);
  ExpectEqual(L"class of the ProgID", GuidText(clsid), GuidText(ids::CLSID_clsPlugin));
  IDispatch* plugin = nullptr;
  ExpectResult(L"CoCreateInstance",
               CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&plugin)),
               S_OK);
  return plugin;
}

// The host's opening calls in their order: RunPlugin with the main window, then ProfileSwitch with
// the bot. Info goes in with one line and must come back with three others, so the array is
// replaced and not added to.
void StartUp(IDispatch* plugin, RecordingHost& mainWindow, RecordingHost& bot) {
  StringArray info({u"host's own line"});
  CallOk(plugin, L"RunPlugin", Args(Variant::FromDispatch(&mainWindow), info.ByReference()));
  ExpectEqual(L"Info", info.Describe(),
              L"0..2: Author: Corwen | Plugin: Trivia Bot Quizzle | Description: Quizzles trivia bots");
  CallOk(plugin, L"ProfileSwitch", Args(Variant::FromDispatch(&bot), Variant::FromInt16(0)));
}

// A caller of the vtable asks ISupportErrorInfo first, then fetches the error object.
void CheckErrorObjectThroughVtable(IDispatch* plugin) {
  ISupportErrorInfo* support = nullptr;
  plugin->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&support));
  Expect(support != nullptr, L"QueryInterface(ISupportErrorInfo)", L"no interface", L"the interface");
  if (support == nullptr) return;
  ExpectResult(L"InterfaceSupportsErrorInfo(_clsPlugin)", support->InterfaceSupportsErrorInfo(ids::IID__clsPlugin),
               S_OK);
  // The opposite case: an interface the object has no error objects for must get S_FALSE, so
  // answering S_OK to everything would fail.
  ExpectResult(L"InterfaceSupportsErrorInfo(IClassFactory)", support->InterfaceSupportsErrorInfo(IID_IClassFactory),
               S_FALSE);
  support->Release();

  _clsPlugin* direct = nullptr;
  plugin->QueryInterface(ids::IID__clsPlugin, reinterpret_cast<void**>(&direct));
  // FirstObject has already checked this interface, so its absence is not reported a second time.
  if (direct == nullptr) return;
  // Clears the thread's error object, so that the one fetched below can only come from the call in
  // between.
  SetErrorInfo(0, nullptr);
  BSTR line = SysAllocString(L"/loadanswer Missing.txt");
  VARIANT_BOOL verdict = VARIANT_TRUE;
  // A vtable caller gets the error code itself, 0x800A0035 (53 is 0x35), where a call by name gets
  // DISP_E_EXCEPTION.
  ExpectResult(L"failing MessageSend through the vtable", direct->MessageSend(line, &verdict),
               MAKE_HRESULT(1, FACILITY_CONTROL, 53));
  SysFreeString(line);
  direct->Release();
  // Fetching the error object also takes it off the thread and hands over the reference, so it is
  // released at the end.
  IErrorInfo* error = nullptr;
  ExpectResult(L"GetErrorInfo after the failure", GetErrorInfo(0, &error), S_OK);
  if (error == nullptr) return;
  BSTR source = nullptr, description = nullptr;
  GUID guid{};
  error->GetSource(&source);
  error->GetDescription(&description);
  error->GetGUID(&guid);
  ExpectEqual(L"error object's source", source ? source : L"", L"Quizzle");
  const std::wstring text = description ? description : L"";
  Expect(text.find(L"Missing.txt") != std::wstring::npos, L"error object's description", text,
         L"a sentence naming Missing.txt");
  ExpectEqual(L"error object's interface", GuidText(guid), GuidText(ids::IID__clsPlugin));
  SysFreeString(source);
  SysFreeString(description);
  error->Release();
}

// The road of one question, and the error a failing command hands back.
void FirstObject(const std::filesystem::path& trivia) {
  RecordingHost mainWindow(RecordingHost::Role::MainWindow);
  RecordingHost bot(RecordingHost::Role::Bot, L"Trivia");
  IDispatch* plugin = CreateByProgId();
  if (plugin == nullptr) return;
  StartUp(plugin, mainWindow, bot);
  ExpectEqual(L"greeting", Joined(bot.chat), L"65280:Hey, you just switched to profile Trivia");
  ExpectEqual(L"DontSwitchProfiles", Joined(mainWindow.calls), L"Quizzle,True");

  StringArray userMenu({});
  CallOk(plugin, L"AddToUserMenu", Args(userMenu.ByReference()));
  ExpectEqual(L"user menu", userMenu.Describe(), L"0..-1: ");
  // Two entries go in and only "Quizzle" is expected back: the plug-in fills this menu anew and
  // does not append to it.
  StringArray pluginsMenu({u"Other", u"Entries"});
  CallOk(plugin, L"AddToPluginsMenu", Args(pluginsMenu.ByReference()));
  ExpectEqual(L"plug-ins menu", pluginsMenu.Describe(), L"0..0: Quizzle");

  // The same slot through the dual interface's vtable.
  _clsPlugin* direct = nullptr;
  plugin->QueryInterface(ids::IID__clsPlugin, reinterpret_cast<void**>(&direct));
  Expect(direct != nullptr, L"QueryInterface(_clsPlugin)", L"no interface", L"the interface");
  if (direct != nullptr) {
    StringArray viaVtable({});
    ExpectResult(L"AddToPluginsMenu through the vtable", direct->AddToPluginsMenu(viaVtable.Address()), S_OK);
    ExpectEqual(L"plug-ins menu through the vtable", viaVtable.Describe(), L"0..0: Quizzle");
    direct->Release();
  }

  CheckErrorObjectThroughVtable(plugin);

  // Drops the greeting and anything written since, so the list below holds only what these three
  // calls write. Setting the timings and ordinary text are expected to write nothing.
  bot.chat.clear();
  ExpectVerdict(plugin, L"/loadanswer Sample.txt", true);
  // Fractions in the locale's format, rounded half to even.
  ExpectVerdict(plugin, L"/times 1.4 2.5 0 0 3 4", true);
  ExpectVerdict(plugin, L"hello channel", false);
  ExpectEqual(L"load lines", Joined(bot.chat), L"65280:Quizzle Now Loaded: Sample.txt");
  // The six arguments of /times land in these values in order. 1.4 is stored as 1 and 2.5 as 2,
  // where rounding half up would give 3.
  const wchar_t* keys[] = {L"A1", L"A2", L"B1", L"B2", L"C1", L"C2"};
  std::vector<std::wstring> stored;
  for (const wchar_t* key : keys) stored.push_back(ReadRegistryText(HKEY_CURRENT_USER, SettingsKey, key));
  ExpectEqual(L"stored timings", Joined(stored), L"1 | 2 | 0 | 0 | 3 | 4");

  // A known question (a divisor of 0 means no delay), then two unknown ones learned.
  bot.chat.clear();
  // Sample.txt has this question as "café?" with the answer "Paris". It must be found whatever its
  // case, and the answer sent in small letters.
  Emote(plugin, L"(3) $10 Question: Café?");
  CallOk(plugin, L"MessageReceive", Args(Variant::FromInt16(0), Variant::FromInt32(23)));  // Message omitted
  Emote(plugin, L"(2) $5 Question: Largest planet?");
  // The bot's line with the answer in brackets completes the open question, and the pair is then
  // saved as "question|answer".
  Emote(plugin, L"(Jupiter) Well done. $5");
  Emote(plugin, L"(2) $5 Question: Largest Swiss city?");
  Emote(plugin, L"(Zürich) Well done. $5");
  // Only the first question had an answer at this point; the two learned ones must not cause
  // anything to be sent.
  ExpectEqual(L"sent", Joined(bot.sent), L"paris");
  ExpectEqual(L"emote lines", Joined(bot.chat),
              L"255:Question : Café? | 255:Question : Largest planet? | 255:Saving: Largest planet?|Jupiter | "
              L"255:Question : Largest Swiss city? | 255:Saving: Largest Swiss city?|Zürich");
  // RunRoad removed any earlier Custom.dat, so the file must hold exactly the two learned pairs,
  // in the code page and with CR LF line ends.
  ExpectEqual(L"Custom.dat", Widened(FileBytes(trivia / L"Custom.dat")),
              Widened(CodePageBytes(L"Largest planet?|Jupiter\r\nLargest Swiss city?|Zürich\r\n")));

  bot.chat.clear();
  CallOk(plugin, L"MenuClicked", Args(Text(L"Quizzle")));  // UserClicked omitted
  ExpectEqual(L"status block line count", std::to_wstring(bot.chat.size()), L"36");
  // The slice below needs these lines to exist. A wrong count has been reported just above.
  if (bot.chat.size() == 36) {
    // Lines are counted from one, so 17 and 18 are at indexes 16 and 17. The three known questions
    // are one from Sample.txt and the two just learned.
    ExpectEqual(L"status lines 17, 18", Joined(std::vector<ChatLine>(bot.chat.begin() + 16, bot.chat.begin() + 18)),
                L"65535:Current Status: Enabled | 65535:Current Known Questions: 3");
  }

  Outcome failed;
  // The same failure as in CheckErrorObjectThroughVtable, now by name: the call reports
  // DISP_E_EXCEPTION, and the code, source and description arrive in the EXCEPINFO.
  CallInto(failed, plugin, L"MessageSend", Args(Text(L"/loadanswer Missing.txt")));
  ExpectResult(L"failing command", failed.result, DISP_E_EXCEPTION);
  ExpectResult(L"failing command's scode (file not found, 53)", failed.error->scode,
               MAKE_HRESULT(1, FACILITY_CONTROL, 53));
  ExpectEqual(L"failing command's source", failed.error->bstrSource ? failed.error->bstrSource : L"", L"Quizzle");
  const std::wstring description = failed.error->bstrDescription ? failed.error->bstrDescription : L"";
  Expect(description.find(L"Missing.txt") != std::wstring::npos, L"failing command's description", description,
         L"a sentence naming Missing.txt");

  // The plug-in must go first: the count below shows whether it gave back the references it took
  // on the two host objects.
  plugin->Release();
  ExpectEqual(L"references left on the host's objects",
              std::to_wstring(bot.OtherReferences()) + L"," + std::to_wstring(mainWindow.OtherReferences()), L"0,0");
  ExpectEqual(L"argument mistakes", Joined(bot.mistakes) + Joined(mainWindow.mistakes), L"");
}

// A new object reads the stored timings and knows what the first one learned.
void SecondObject() {
  // No /times is sent here, so the timings in the status block can only come from the registry.
  // The count of 3 is again one question from Sample.txt plus two from Custom.dat.
  RecordingHost mainWindow(RecordingHost::Role::MainWindow);
  RecordingHost bot(RecordingHost::Role::Bot, L"Second");
  IDispatch* plugin = CreateByProgId();
  if (plugin == nullptr) return;
  StartUp(plugin, mainWindow, bot);
  ExpectVerdict(plugin, L"/loadanswer Sample.txt", true);
  bot.chat.clear();
  // The entry's name in capitals must work like "Quizzle" did, and UserClicked is given this time.
  CallOk(plugin, L"MenuClicked", Args(Text(L"QUIZZLE"), Text(L"someone")));
  if (bot.chat.size() == 36) {
    ExpectEqual(
        L"status lines 18, 33 to 35",
        bot.chat[17].text + L" / " + Joined(std::vector<ChatLine>(bot.chat.begin() + 32, bot.chat.begin() + 35)),
        L"Current Known Questions: 3 / 65535:A1: 1 A2: 2 | 65535:B1: 0 B2: 0 | 65535:C1: 3 C2: 4");
  } else {
    ExpectEqual(L"second status block line count", std::to_wstring(bot.chat.size()), L"36");
  }
  Emote(plugin, L"(2) $5 Question: Largest planet?");
  ExpectEqual(L"sent by the second object", Joined(bot.sent), L"jupiter");
  plugin->Release();
  ExpectEqual(L"argument mistakes", Joined(bot.mistakes) + Joined(mainWindow.mistakes), L"");
}

// A file large enough for its questions to be indexed on several threads.
void LargeFile(const std::filesystem::path& trivia) {
  {
    // The stream lives in a block of its own so that the file is written out and closed before the
    // plug-in loads it. Binary mode keeps "\r\n" from becoming "\r\r\n".
    std::ofstream large(trivia / L"Large.txt", std::ios::binary);
    for (int i = 0; i < 200'000; ++i) large << "Question " << i << "?|Answer " << i << "\r\n";
  }
  RecordingHost mainWindow(RecordingHost::Role::MainWindow);
  RecordingHost bot(RecordingHost::Role::Bot, L"Large");
  IDispatch* plugin = CreateByProgId();
  if (plugin == nullptr) return;
  StartUp(plugin, mainWindow, bot);
  ExpectVerdict(plugin, L"/loadanswer Large.txt", true);
  // Asks for the last line, in capitals, and then for the first, so both ends of the file must
  // have been indexed.
  Emote(plugin, L"(2) $5 Question: QUESTION 199999?");
  Emote(plugin, L"(2) $5 Question: Question 0?");
  ExpectEqual(L"sent from the large file", Joined(bot.sent), L"answer 199999 | answer 0");
  plugin->Release();
  std::filesystem::remove(trivia / L"Large.txt");
}

// Not creatable from this bitness; with `progIdGone`, no module of either bitness is left.
void CheckNotCreatableHere(bool progIdGone) {
  // With --unregistered the ProgID is not looked at, because the other bitness may still own it.
  if (progIdGone) {
    CLSID clsid{};
    ExpectResult(L"CLSIDFromProgID with no module registered", CLSIDFromProgID(ProgId, &clsid), CO_E_CLASSSTRING);
  }
  IDispatch* plugin = nullptr;
  // Creates by class identifier and not through CreateByProgId, so the check also works while the
  // ProgID still exists.
  const HRESULT created = CoCreateInstance(ids::CLSID_clsPlugin, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                           reinterpret_cast<void**>(&plugin));
  ExpectResult(L"creation from this bitness", created, REGDB_E_CLASSNOTREG);
  if (plugin != nullptr) plugin->Release();
}

void CheckUnregistered() {
  CheckNotCreatableHere(true);
  ITypeLib* library = nullptr;
  Expect(FAILED(LoadRegTypeLib(ids::LIBID_Quizzle, 1, 0, LOCALE_NEUTRAL, &library)),
         L"type library after unregistering", L"still registered", L"gone");
  if (library != nullptr) library->Release();
}

// Another bitness's registration may share the ProgID; this bitness's own must be whole.
void CheckRegisteredHere(const std::wstring& module) {
  // This object gets neither RunPlugin nor ProfileSwitch, so MessageSend must also answer before a
  // host has introduced itself.
  CheckRegistration(module);
  IDispatch* plugin = CreateByProgId();
  if (plugin == nullptr) return;
  ExpectVerdict(plugin, L"hello channel", false);
  plugin->Release();
}

// Starts from a known state: no learned questions, no stored timings and a fresh Sample.txt. The
// objects then run in a fixed order, since SecondObject relies on what FirstObject stored and
// learned.
void RunRoad(const std::wstring& module) {
  const std::filesystem::path trivia = std::filesystem::path(module).parent_path() / L"Trivia";
  std::filesystem::create_directories(trivia);
  std::filesystem::remove(trivia / L"Custom.dat");
  // The temporary stream closes at the end of the statement, so the file is complete before any
  // plug-in reads it.
  std::ofstream(trivia / L"Sample.txt", std::ios::binary) << CodePageBytes(L"café?|Paris\r\n");
  // The result is ignored because on a first run there is no such key.
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Quizzle");

  // The quotes keep a path with spaces together as one argument.
  ExpectEqual(L"regsvr32 exit code", std::to_wstring(RunProgram(L"regsvr32.exe /s \"" + module + L"\"")), L"0");
  CheckRegistration(module);
  FirstObject(trivia);
  SecondObject();
  LargeFile(trivia);
  // The plug-in objects of the steps above have been released, so COM can unload the DLL from this
  // process before it is unregistered.
  CoFreeUnusedLibraries();
  ExpectEqual(L"regsvr32 /u exit code", std::to_wstring(RunProgram(L"regsvr32.exe /u /s \"" + module + L"\"")), L"0");
  CheckUnregistered();
}

// Gives 1 when a check failed; wmain keeps 2 for a wrong command line.
int Report() {
  Say(failures == 0
          ? L"late_bound_client: PASSED, " + std::to_wstring(checks) + L" checks"
          : L"late_bound_client: " + std::to_wstring(failures) + L" of " + std::to_wstring(checks) + L" checks failed");
  return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace quizzle::wine_test

int wmain(int argc, wchar_t** argv) {
  using namespace quizzle::wine_test;
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  // An argument starting with "--" is never taken for a path, so a mistyped option ends in the
  // usage text and not in a regsvr32 call.
  const bool road = argc == 2 && !mode.starts_with(L"--");
  const bool registered = argc == 3 && mode == L"--registered";
  const bool unregistered = argc == 2 && (mode == L"--unregistered" || mode == L"--gone");
  if (!road && !registered && !unregistered) {
    std::printf("usage: late_bound_client [--registered] <full path of Quizzle.dll> | --unregistered | --gone\n");
    return 2;
  }
  // COM must be started on this thread before any of the modes creates an object or loads the type
  // library.
  CoInitialize(nullptr);
  if (registered) {
    CheckRegisteredHere(argv[2]);
  } else if (unregistered) {
    CheckNotCreatableHere(mode == L"--gone");
  } else {
    RunRoad(argv[1]);
  }
  const int result = Report();
  CoUninitialize();
  return result;
}
