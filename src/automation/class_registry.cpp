#include "automation/class_registry.h"

#include <charconv>
#include <exception>
#include <new>
#include <optional>

#include "platform/ascii_text.h"
#include "platform/ini_file.h"
#include "platform/xdg_dirs.h"

// Sections, one per record:
//   [ProgID\Library.Class]                  CLSID
//   [CLSID\{...}]                           ProgID, InprocServer32, DefaultInterface
//   [TypeLib\{...}]                         Name, Version, Module
//   [TypeLib\{...}\Interface\{...}]         Name, Flags
//   [TypeLib\{...}\Coclass\{...}]           Name, DefaultInterface
namespace quizzle::automation {

namespace {

using platform::IniDocument;

std::string GuidText(REFGUID guid) {
  OLECHAR wide[39];
  StringFromGUID2(guid, wide, 39);
  return std::string(wide, wide + 38);
}

std::optional<GUID> ParseGuid(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::u16string wide(text->begin(), text->end());
  GUID guid;
  if (FAILED(CLSIDFromString(wide.c_str(), &guid))) return std::nullopt;
  return guid;
}

std::string ClassSection(REFCLSID clsid) { return "CLSID\\" + GuidText(clsid); }
std::string ProgIdSection(std::string_view progId) { return "ProgID\\" + std::string(progId); }
std::string TypeLibSection(REFGUID libid) { return "TypeLib\\" + GuidText(libid); }

// Programmatic identifiers are found whatever their case, as the system's registry does.
std::vector<std::string> ProgIdSections(const IniDocument& document, std::string_view progId) {
  const std::string wanted = ProgIdSection(progId);
  std::vector<std::string> found;
  for (const auto& [name, keys] : document.Sections())
    if (quizzle::platform::EqualsIgnoringAsciiCase(name, wanted)) found.push_back(name);
  return found;
}

void EraseProgIdsOf(IniDocument& document, REFCLSID clsid) {
  std::vector<std::string> doomed;
  for (const auto& entry : document.Sections()) {
    const std::string& name = entry.first;
    if (!name.starts_with("ProgID\\")) continue;
    if (const auto target = ParseGuid(document.Get(name, "CLSID")); target && *target == clsid) doomed.push_back(name);
  }
  for (const std::string& name : doomed) document.EraseSectionTree(name);
}

std::string FlagsText(const InterfaceRecord& record) {
  std::string flags;
  auto add = [&](bool on, const char* word) {
    if (!on) return;
    if (!flags.empty()) flags += ' ';
    flags += word;
  };
  add(record.hidden, "hidden");
  add(record.dual, "dual");
  add(record.oleAutomation, "oleautomation");
  return flags;
}

void ReadFlags(std::string_view text, InterfaceRecord& record) {
  while (!text.empty()) {
    const auto space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    record.hidden |= word == "hidden";
    record.dual |= word == "dual";
    record.oleAutomation |= word == "oleautomation";
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
  }
}

bool ReadVersion(std::string_view text, WORD& major, WORD& minor) {
  const auto point = text.find('.');
  if (point == std::string_view::npos) return false;
  const char* end = text.data() + text.size();
  const auto majorEnd = std::from_chars(text.data(), text.data() + point, major);
  const auto minorEnd = std::from_chars(text.data() + point + 1, end, minor);
  return majorEnd.ec == std::errc() && majorEnd.ptr == text.data() + point && minorEnd.ec == std::errc() &&
         minorEnd.ptr == end;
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
  if (found == nullptr) return E_POINTER;
  return Guarded(E_FAIL, [&] {
    std::optional<Record> record = lookup(platform::ReadIniFile(ClassRegistryFile()));
    if (!record) return missing;
    *found = std::move(*record);
    return S_OK;
  });
}

}  // namespace

std::filesystem::path ClassRegistryFile() { return platform::DataHome() / "automation" / "registry.ini"; }

std::string RegistryWriteProblem() {
  try {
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
    EraseProgIdsOf(document, record.clsid);
    document.EraseSectionTree(section);
    document.Set(section, "InprocServer32", std::filesystem::absolute(record.modulePath).string());
    document.Set(section, "DefaultInterface", GuidText(record.defaultInterface));
    if (!record.progId.empty()) {
      document.Set(section, "ProgID", record.progId);
      // Every spelling goes: one left behind could still be the one a lookup finds.
      for (const std::string& old : ProgIdSections(document, record.progId)) document.EraseSectionTree(old);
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

HRESULT RegisterTypeLibrary(const TypeLibRecord& record) {
  if (record.modulePath.empty()) return E_INVALIDARG;
  return Update(SELFREG_E_TYPELIB, [&](IniDocument& document) {
    const std::string section = TypeLibSection(record.libid);
    document.EraseSectionTree(section);
    document.Set(section, "Name", record.name);
    document.Set(section, "Version", std::to_string(record.majorVersion) + "." + std::to_string(record.minorVersion));
    document.Set(section, "Module", std::filesystem::absolute(record.modulePath).string());
    for (const InterfaceRecord& item : record.interfaces) {
      const std::string itemSection = section + "\\Interface\\" + GuidText(item.iid);
      document.Set(itemSection, "Name", item.name);
      document.Set(itemSection, "Flags", FlagsText(item));
    }
    for (const CoclassRecord& item : record.coclasses) {
      const std::string itemSection = section + "\\Coclass\\" + GuidText(item.clsid);
      document.Set(itemSection, "Name", item.name);
      document.Set(itemSection, "DefaultInterface", GuidText(item.defaultInterface));
    }
  });
}

HRESULT UnregisterTypeLibrary(REFGUID libid) {
  return Update(SELFREG_E_TYPELIB,
                [&](IniDocument& document) { document.EraseSectionTree(TypeLibSection(libid)); });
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
    if (!module || module->empty()) return std::nullopt;
    return ClassRecord{clsid, document.Get(section, "ProgID").value_or(""), *module,
                       ParseGuid(document.Get(section, "DefaultInterface")).value_or(IID_NULL)};
  });
}

HRESULT FindModuleForClass(REFCLSID clsid, std::filesystem::path* modulePath) {
  if (modulePath == nullptr) return E_POINTER;
  ClassRecord record;
  const HRESULT hr = FindClass(clsid, &record);
  if (SUCCEEDED(hr)) *modulePath = std::move(record.modulePath);
  return hr;
}

HRESULT FindTypeLibrary(REFGUID libid, TypeLibRecord* record) {
  return Find(record, TYPE_E_LIBNOTREGISTERED, [&](const IniDocument& document) -> std::optional<TypeLibRecord> {
    const std::string section = TypeLibSection(libid);
    const auto name = document.Get(section, "Name");
    const auto module = document.Get(section, "Module");
    if (!name || !module) return std::nullopt;
    TypeLibRecord found{libid, *name, 0, 0, *module, {}, {}};
    if (!ReadVersion(document.Get(section, "Version").value_or(""), found.majorVersion, found.minorVersion))
      return std::nullopt;
    const std::string interfacePrefix = section + "\\Interface\\";
    const std::string coclassPrefix = section + "\\Coclass\\";
    for (const auto& entry : document.Sections()) {
      const std::string& itemSection = entry.first;
      auto value = [&](const char* key) { return document.Get(itemSection, key); };
      if (itemSection.starts_with(interfacePrefix)) {
        const auto iid = ParseGuid(itemSection.substr(interfacePrefix.size()));
        if (!iid) continue;
        InterfaceRecord item{*iid, value("Name").value_or("")};
        ReadFlags(value("Flags").value_or(""), item);
        found.interfaces.push_back(std::move(item));
      } else if (itemSection.starts_with(coclassPrefix)) {
        const auto clsid = ParseGuid(itemSection.substr(coclassPrefix.size()));
        if (!clsid) continue;
        found.coclasses.push_back(CoclassRecord{*clsid, value("Name").value_or(""),
                                                ParseGuid(value("DefaultInterface")).value_or(IID_NULL)});
      }
    }
    return found;
  });
}

}  // namespace quizzle::automation
