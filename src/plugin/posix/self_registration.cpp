// Registration into the per-user class registry, and the version block that marks the module
// as self-registering.
#include <string>

#include "automation/class_registry.h"
#include "automation/com_runtime.h"
#include "automation/version_info.h"
#include "platform/utf16.h"
#include "plugin/module_file.h"
#include "plugin/plugin_ids.h"

DECLARE_AUTOMATION_VERSION_INFO(1, 0, {"FileVersion", "1.00"}, {"ProductName", "Quizzle"},
                                {"FileDescription", "Quizzle trivia plug-in"}, {"OLESelfRegister", ""});

namespace {

using quizzle::platform::ToUtf8;
namespace ids = quizzle::ids;

HRESULT Register() {
  const std::filesystem::path module = quizzle::ThisModuleFile();
  quizzle::automation::TypeLibRecord library{
      ids::LIBID_Quizzle,
      ToUtf8(ids::TypeLibName),
      ids::TypeLibMajor,
      ids::TypeLibMinor,
      module,
      {{ids::IID__clsPlugin, ToUtf8(ids::InterfaceName), /*hidden*/ true, /*dual*/ true, /*oleAutomation*/ true}},
      {{ids::CLSID_clsPlugin, ToUtf8(ids::ClassName), ids::IID__clsPlugin}}};
  HRESULT hr = quizzle::automation::RegisterTypeLibrary(library);
  if (FAILED(hr)) return hr;
  return quizzle::automation::RegisterInprocClass(
      {ids::CLSID_clsPlugin, ToUtf8(ids::ProgId), module, ids::IID__clsPlugin});
}

}  // namespace

STDAPI DllRegisterServer() {
  try {
    return Register();
  } catch (...) {
    return SELFREG_E_CLASS;
  }
}

STDAPI DllUnregisterServer() {
  const HRESULT classResult = quizzle::automation::UnregisterInprocClass(ids::CLSID_clsPlugin);
  const HRESULT libraryResult = quizzle::automation::UnregisterTypeLibrary(ids::LIBID_Quizzle);
  return FAILED(classResult) ? classResult : libraryResult;
}
