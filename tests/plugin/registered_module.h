#pragma once
// The built module installed and registered in a plug-in sandbox of its own, with the sandbox's
// per-user folders in this process's environment, and objects created by programmatic
// identifier and called by name, as a host does.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "automation/com_runtime.h"
#include "automation/variant.h"
#include "support/plugin_sandbox.h"
#include "support/scoped_environment.h"

namespace quizzle::testing {

using automation::Variant;

// A by-reference string array pointing at `array` (the caller keeps it).
Variant ArrayRef(SAFEARRAY** array);

struct CallResult {
  HRESULT hr = S_OK;
  Variant result;
  SCODE scode = 0;  // of the exception, when hr is DISP_E_EXCEPTION
  std::u16string source;
  std::u16string description;
  // The error number a host would show: the low word of the exception's code.
  int ErrorNumber() const { return static_cast<int>(scode & 0xFFFF); }
};

SAFEARRAY* MakeStringArray(std::initializer_list<std::u16string_view> lines, LONG lowerBound = 0);
std::vector<std::u16string> ReadStringArray(SAFEARRAY* array);

class RegisteredModule : public ::testing::Test, protected PluginSandbox {
 protected:
  RegisteredModule();
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path moduleFile;  // the sandbox's copy of the module

  // Registers the module copy by calling its DllRegisterServer.
  HRESULT RegisterModule() const;
  HRESULT UnregisterModule() const;
  // Creates Quizzle.clsPlugin by programmatic identifier; null (with a test failure) when it cannot.
  IDispatch* CreatePlugin() const;

  // Calls `member` by name with the arguments in their natural order.
  static CallResult Call(IDispatch* object, std::u16string_view member, std::vector<Variant> arguments,
                         WORD flags = DISPATCH_METHOD);

 private:
  ScopedEnvironment dataHome_, configHome_;
};

}  // namespace quizzle::testing
