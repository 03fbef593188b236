/*
 * Keeps class records in an INI file under two linked kinds of section: a ProgID section leads to
 * a CLSID, and the CLSID section leads to the module. Writers hand a change to Update and readers
 * hand a lookup to Find; both run inside Guarded, which turns standard exceptions into result
 * codes. Registering and unregistering edit both kinds of section within one update, so the links
 * stay in step. No document is kept here between calls.
 */
#include "automation/class_registry.h"

#include <exception>
#include <new>
#include <optional>

#include "platform/ascii_text.h"
#include "platform/ini_file.h"
#include "platform/xdg_dirs.h"

// Sections, one per record:
//   [ProgID\Library.Class]                  CLSID
//   [CLSID\{...}]                           ProgID, InprocServer32, DefaultInterface
namespace quizzle::automation {

namespace {

using platform::IniDocument;

// 39 is the 38-character braced form plus its NUL, the smallest buffer StringFromGUID2 accepts;
// the NUL is left out of the result. The form is pure ASCII, so narrowing each character loses
// nothing.
std::string GuidText(REFGUID guid) {
  OLECHAR wide[39];
  StringFromGUID2(guid, wide, 39);
  return std::string(wide, wide + 38);
}

// Absent and malformed text give the same empty result, so callers treat a damaged entry like a
// missing one.
std::optional<GUID> ParseGuid(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::u16string wide(text->begin(), text->end());
  GUID guid;
  if (FAILED(CLSIDFromString(wide.c_str(), &guid))) return std::nullopt;
  return guid;
}

std::string ClassSection(REFCLSID clsid) { return "CLSID\\" + GuidText(clsid); }
std::string ProgIdSection(std::string_view progId) { return "ProgID\\" + std::string(progId); }

// Programmatic identifiers are found whatever their case, as the system's registry does.
std::vector<std::string> ProgIdSections(const IniDocument& document, std::string_view progId) {
  const std::string wanted = ProgIdSection(progId);
  std::vector<std::string> found;
  for (const auto& [name, keys] : document.Sections())
    if (quizzle::platform::EqualsIgnoringAsciiCase(name, wanted)) found.push_back(name);
  return found;
}

// Matches on the CLSID stored in the section, not on the section's name, so a ProgID since taken
// over by another class survives. Names are gathered first because erasing during the walk would
// disturb the container being iterated.
void EraseProgIdsOf(IniDocument& document, REFCLSID clsid) {
  std::vector<std::string> doomed;
  for (const auto& entry : document.Sections()) {
    const std::string& name = entry.first;
    if (!name.starts_with("ProgID\\")) continue;
    if (const auto target = ParseGuid(document.Get(name, "CLSID")); target && *target == clsid) doomed.push_back(name);
  }
  for (const std::string& name : doomed) document.EraseSectionTree(name);
}

// Runs `step`, turning every failure into `failure` (out of memory excepted).
template <class Step>
HRESULT Guarded(HRESULT failure, Step step) {
  try {
    return step();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const std::exception&) {
    return failure;
  }
}

template <class Change>
HRESULT Update(HRESULT failure, Change change) {
  return Guarded(failure, [&] {
    platform::UpdateIniFile(ClassRegistryFile(), change);
    return S_OK;
  });
}

// `lookup` reads the file and gives the record, or nothing when it is not registered (`missing`).
template <class Record, class Lookup>
HRESULT Find(Record* found, HRESULT missing, Lookup lookup) {
  // Tested before the file is read. On later failures `found` keeps its old value.
  if (found == nullptr) return E_POINTER;
  return Guarded(E_FAIL, [&] {
    std::optional<Record> record = lookup(platform::ReadIniFile(ClassRegistryFile()));
    if (!record) return missing;
    *found = std::move(*record);
    return S_OK;
  });
}

}  // namespace

// Beside the user's Quizzle data, where a user looking for what Quizzle keeps finds it.
std::filesystem::path ClassRegistryFile() { return platform::DataHome() / "quizzle" / "registry.ini"; }

std::string RegistryWriteProblem() {
  try {
    // An empty change takes the same update call on the same file as a registration, and the
    // exception's text becomes the answer.
    platform::UpdateIniFile(ClassRegistryFile(), [](IniDocument&) {});
    return {};
  } catch (const std::exception& failure) {
    return failure.what();
  }
}

HRESULT RegisterInprocClass(const ClassRecord& record) {
  if (record.modulePath.empty()) return E_INVALIDARG;
  return Update(SELFREG_E_CLASS, [&](IniDocument& document) {
    const std::string section = ClassSection(record.clsid);
    // Old links go before new ones are written: a class registered as Lib.A and then as Lib.B no
    // longer answers to Lib.A.
    EraseProgIdsOf(document, record.clsid);
    document.EraseSectionTree(section);
    // A relative path would depend on the working directory of whichever process loads the module
    // later.
    document.Set(section, "InprocServer32", std::filesystem::absolute(record.modulePath).string());
    document.Set(section, "DefaultInterface", GuidText(record.defaultInterface));
    if (!record.progId.empty()) {
      document.Set(section, "ProgID", record.progId);
      // Every spelling goes: one left behind could still be the one a lookup finds.
      for (const std::string& old : ProgIdSections(document, record.progId)) document.EraseSectionTree(old);
      // If class 1 held Lib.Foo and class 2 registers lib.foo, the link now names class 2, and
      // unregistering class 1 later leaves it alone.
      document.Set(ProgIdSection(record.progId), "CLSID", GuidText(record.clsid));
    }
  });
}

HRESULT UnregisterInprocClass(REFCLSID clsid) {
  return Update(SELFREG_E_CLASS, [&](IniDocument& document) {
    EraseProgIdsOf(document, clsid);
    document.EraseSectionTree(ClassSection(clsid));
  });
}

HRESULT FindClassByProgId(std::string_view progId, CLSID* clsid) {
  return Find(clsid, REGDB_E_CLASSNOTREG, [&](const IniDocument& document) {
    const auto sections = ProgIdSections(document, progId);
    return sections.empty() ? std::nullopt : ParseGuid(document.Get(sections.front(), "CLSID"));
  });
}

HRESULT FindClass(REFCLSID clsid, ClassRecord* record) {
  return Find(record, REGDB_E_CLASSNOTREG, [&](const IniDocument& document) -> std::optional<ClassRecord> {
    const std::string section = ClassSection(clsid);
    const auto module = document.Get(section, "InprocServer32");
    // Without a module path the record is of no use to a loader, so it counts as not registered.
    // The other two values are optional and fall back to an empty ProgID and IID_NULL.
    if (!module || module->empty()) return std::nullopt;
    return ClassRecord{clsid, document.Get(section, "ProgID").value_or(""), *module,
                       ParseGuid(document.Get(section, "DefaultInterface")).value_or(IID_NULL)};
  });
}

HRESULT FindModuleForClass(REFCLSID clsid, std::filesystem::path* modulePath) {
  if (modulePath == nullptr) return E_POINTER;
  ClassRecord record;
  const HRESULT hr = FindClass(clsid, &record);
  // The caller's path changes only on success.
  if (SUCCEEDED(hr)) *modulePath = std::move(record.modulePath);
  return hr;
}

}  // namespace quizzle::automation
