// Registration into the per-user class registry (the class and its programmatic identifier; no
// caller here reads type information), and the version block that marks the module
// as self-registering.
#include <string>

#include "automation/class_registry.h"
#include "automation/com_runtime.h"
#include "automation/version_info.h"
#include "platform/utf16.h"
#include "plugin/module_file.h"
#include "plugin/cls_plugin_interface.h"
#include "quizzle_version.h"

DECLARE_AUTOMATION_VERSION_INFO(QUIZZLE_VERSION_MAJOR, QUIZZLE_VERSION_MINOR, {"FileVersion", QUIZZLE_FILE_VERSION},
                                {"ProductName", "Quizzle"}, {"FileDescription", "Quizzle trivia plug-in"},
                                {"OLESelfRegister", ""});

namespace {

using quizzle::platform::ToUtf8;
namespace ids = quizzle::ids;

HRESULT Register() {
  return quizzle::automation::RegisterInprocClass(
      {ids::CLSID_clsPlugin, ToUtf8(ids::ProgId), quizzle::ThisModuleFile(), ids::IID__clsPlugin});
}

}  // namespace

STDAPI DllRegisterServer() {
  try {
    return Register();
  } catch (...) {
    return SELFREG_E_CLASS;
  }
}

STDAPI DllUnregisterServer() { return quizzle::automation::UnregisterInprocClass(ids::CLSID_clsPlugin); }
