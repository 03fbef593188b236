/*
 * Gives each test its own copy of the module in a new temporary folder, and reaches it through
 * registration, class lookup and calls by name. SetUp lays out the folders and points the XDG
 * variables into them before it registers the module, so registration and all later steps see the
 * same places. TearDown unloads the module, then restores the variables and deletes the folder.
 * The free functions convert between string arrays and the variants those calls carry.
 */
#include "plugin_sandbox.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "automation/class_loader.h"
#include "automation/late_bound_call.h"
#include "automation/ole_text.h"
#include "plugin/plugin_ids.h"

namespace quizzle::testing {
namespace {

std::optional<std::string> SaveEnvironment(const char* name) {
  // The value is copied because a later setenv may overwrite what getenv points to. An unset
  // variable becomes nullopt, so that RestoreEnvironment removes it again and does not leave it
  // set but empty.
  const char* value = std::getenv(name);
  return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

void RestoreEnvironment(const char* name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

}  // namespace

Variant ArrayRef(SAFEARRAY** array) {
  VARIANT value;
  VariantInit(&value);
  V_VT(&value) = VT_ARRAY | VT_BSTR | VT_BYREF;
  // Holds the address of the caller's pointer, so the callee can swap the array and the caller
  // sees the new one. The caller still owns the array and destroys it.
  V_ARRAYREF(&value) = array;
  return Variant::Adopt(value);
}

SAFEARRAY* MakeStringArray(std::initializer_list<std::u16string_view> lines, LONG lowerBound) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, lowerBound, static_cast<ULONG>(lines.size()));
  LONG index = lowerBound;
  for (std::u16string_view line : lines) {
    BSTR text = automation::AllocBstr(line);
    // SafeArrayPutElement stores its own copy of the string, so the temporary one is freed right
    // after.
    SafeArrayPutElement(array, &index, text);
    SysFreeString(text);
    ++index;
  }
  return array;
}

std::vector<std::u16string> ReadStringArray(SAFEARRAY* array) {
  std::vector<std::u16string> lines;
  if (array == nullptr) return lines;
  // These defaults make the loop run zero times if the bounds cannot be read; an array without
  // elements also has its upper bound one below the lower.
  LONG lower = 0, upper = -1;
  SafeArrayGetLBound(array, 1, &lower);
  SafeArrayGetUBound(array, 1, &upper);
  for (LONG i = lower; i <= upper; ++i) {
    BSTR text = nullptr;
    SafeArrayGetElement(array, &i, &text);
    lines.emplace_back(automation::BstrView(text));
    SysFreeString(text);
  }
  return lines;
}

void PluginSandbox::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quizzle-plugin-XXXXXX").string();
  // mkdtemp writes the real name over the X's, so pattern must be a writable string and is read
  // only afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  root = pattern;
  moduleFolder = root / "bin";
  triviaFolder = moduleFolder / "Trivia";
  std::filesystem::create_directories(triviaFolder);
  moduleFile = moduleFolder / std::filesystem::path(QUIZZLE_MODULE_PATH).filename();
  std::filesystem::copy_file(QUIZZLE_MODULE_PATH, moduleFile);

  savedData_ = SaveEnvironment("XDG_DATA_HOME");
  savedConfig_ = SaveEnvironment("XDG_CONFIG_HOME");
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  CoInitialize(nullptr);
  ASSERT_EQ(RegisterModule(), S_OK);
}

void PluginSandbox::TearDown() {
  // Must come while COM is still initialised, and before the folder that holds the module file is
  // deleted.
  CoFreeUnusedLibraries();
  CoUninitialize();
  RestoreEnvironment("XDG_DATA_HOME", savedData_);
  RestoreEnvironment("XDG_CONFIG_HOME", savedConfig_);
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

void PluginSandbox::WriteTriviaFile(const std::string& name, const std::string& bytes) const {
  // The temporary stream closes at the end of the statement, so the bytes are written out before
  // the plug-in opens the file.
  std::ofstream(triviaFolder / name, std::ios::binary) << bytes;
}

std::string PluginSandbox::ReadTriviaFile(const std::string& name) const {
  std::ifstream in(triviaFolder / name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  // A file that cannot be opened also gives "", so an empty result does not prove that the file
  // exists.
  return bytes.str();
}

HRESULT PluginSandbox::RegisterModule() const {
  std::string error;
  auto module = automation::LoadComponentModule(moduleFile, &error);
  if (module == nullptr || module->DllRegisterServer == nullptr) {
    ADD_FAILURE() << "cannot load " << moduleFile << ": " << error;
    return E_FAIL;
  }
  return module->DllRegisterServer();
}

HRESULT PluginSandbox::UnregisterModule() const {
  std::string error;
  auto module = automation::LoadComponentModule(moduleFile, &error);
  if (module == nullptr || module->DllUnregisterServer == nullptr) return E_FAIL;
  return module->DllUnregisterServer();
}

IDispatch* PluginSandbox::CreatePlugin() const {
  CLSID clsid{};
  HRESULT hr = CLSIDFromProgID(automation::OleText(ids::ProgId), &clsid);
  EXPECT_EQ(hr, S_OK) << "CLSIDFromProgID";
  void* object = nullptr;
  // The caller owns the one reference returned here; on failure object stays null.
  hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, &object);
  EXPECT_EQ(hr, S_OK) << "CoCreateInstance";
  return static_cast<IDispatch*>(object);
}

CallResult PluginSandbox::Call(IDispatch* object, std::u16string_view member, std::vector<Variant> arguments,
                               WORD flags) {
  CallResult call;
  automation::ExceptionInfo error;
  // When the member raises an error, hr is just DISP_E_EXCEPTION and the real code is in scode.
  call.hr = automation::InvokeByName(object, member, flags, std::span(arguments), call.result.Out(), error.get());
  call.scode = error->scode;
  call.source = automation::BstrView(error->bstrSource);
  call.description = automation::BstrView(error->bstrDescription);
  return call;
}

}  // namespace quizzle::testing
