# Writes the C++ form of the component's interface from its IDL, so the IDL is the one place the
# interface is described. Run as: cmake -DIDL=... -DHEADER=... -DMEMBERS=... -P interface_from_idl.cmake
#   HEADER:  the identifiers (library, interface, class, programmatic identifier, dispatch
#            identifiers, each member's name with its identifier) and the interface's vtable as
#            a C++ struct, for both platforms;
#   MEMBERS: the by-name table for runtimes without type libraries: each member's parameters,
#            in the order of the header's MemberNames, and the call of its slot.
# It reads the one library with one dual interface and one class that Quizzle.idl declares.
cmake_minimum_required(VERSION 3.25)

file(READ "${IDL}" idl)
string(REGEX REPLACE "//[^\n]*" "" idl "${idl}")
string(REGEX REPLACE "[ \t\r\n]+" " " idl "${idl}")

function(guid_initialiser text out)
  string(REGEX MATCH "^([0-9A-Fa-f]+)-([0-9A-Fa-f]+)-([0-9A-Fa-f]+)-([0-9A-Fa-f][0-9A-Fa-f])([0-9A-Fa-f][0-9A-Fa-f])-([0-9A-Fa-f]+)$"
         matched "${text}")
  if(NOT matched)
    message(FATAL_ERROR "${IDL}: ${text} is no GUID")
  endif()
  set(bytes "0x${CMAKE_MATCH_4}, 0x${CMAKE_MATCH_5}")
  foreach(i RANGE 0 10 2)
    string(SUBSTRING "${CMAKE_MATCH_6}" ${i} 2 byte)
    string(APPEND bytes ", 0x${byte}")
  endforeach()
  set(${out} "{0x${CMAKE_MATCH_1}, 0x${CMAKE_MATCH_2}, 0x${CMAKE_MATCH_3}, {${bytes}}}" PARENT_SCOPE)
endfunction()

if(NOT idl MATCHES "\\[uuid\\(([^)]+)\\), version\\(([0-9]+)\\.([0-9]+)\\)[^]]*\\] library ([A-Za-z_0-9]+)")
  message(FATAL_ERROR "${IDL}: no library with a uuid and a version")
endif()
guid_initialiser("${CMAKE_MATCH_1}" libid)
set(major ${CMAKE_MATCH_2})
set(minor ${CMAKE_MATCH_3})
set(library ${CMAKE_MATCH_4})

if(NOT idl MATCHES "\\[uuid\\(([^)]+)\\)[^]]*\\] interface ([A-Za-z_0-9]+) : IDispatch {([^}]*)}")
  message(FATAL_ERROR "${IDL}: no interface derived from IDispatch in the library")
endif()
guid_initialiser("${CMAKE_MATCH_1}" iid)
set(interface ${CMAKE_MATCH_2})
set(body "${CMAKE_MATCH_3}")

if(NOT idl MATCHES "\\[uuid\\(([^)]+)\\)\\] coclass ([A-Za-z_0-9]+)")
  message(FATAL_ERROR "${IDL}: no class in the library")
endif()
guid_initialiser("${CMAKE_MATCH_1}" clsid)
set(class ${CMAKE_MATCH_2})

# IDL type -> C++ type, the kind of by-name argument, and how the slot call reads it.
set(cpp_IDispatch* "IDispatch*")
set(kind_IDispatch* Object)
set(read_IDispatch* "a[@].object.get()")
set("cpp_SAFEARRAY(BSTR)*" "SAFEARRAY**")
set("kind_SAFEARRAY(BSTR)*" StringArrayByRef)
set("read_SAFEARRAY(BSTR)*" "a[@].array")
set(cpp_short SHORT)
set(kind_short Int16)
set(read_short "static_cast<SHORT>(a[@].number)")
set(cpp_long LONG)
set(kind_long Int32)
set(read_long "a[@].number")
set(cpp_BSTR BSTR)
set(kind_BSTR String)
set(read_BSTR "a[@].text")
set(cpp_VARIANT_BOOL* "VARIANT_BOOL*")

set(slots "")
set(dispids "")
set(names "")
set(parameter_lists "")
set(member_parameters "")
set(calls "")
set(most 0)
# Without the closing semicolons, which would split CMake's lists.
string(REGEX MATCHALL "\\[id\\([0-9]+\\)\\] HRESULT [A-Za-z_0-9]+\\([^;]*\\)" methods "${body}")
foreach(method IN LISTS methods)
  string(REGEX MATCH "^\\[id\\(([0-9]+)\\)\\] HRESULT ([A-Za-z_0-9]+)\\((.*)\\)$" matched "${method}")
  set(id ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
  string(REGEX MATCHALL "\\[[^]]*\\] [A-Za-z_0-9]+(\\([A-Za-z_0-9]+\\))?\\*? [A-Za-z_0-9]+" parameters "${CMAKE_MATCH_3}")
  set(declared "")
  set(table "")
  set(arguments "")
  set(retval "")
  set(index 0)
  foreach(parameter IN LISTS parameters)
    string(REGEX MATCH "^\\[([^]]*)\\] ([^ ]+) ([A-Za-z_0-9]+)$" matched "${parameter}")
    set(attributes "${CMAKE_MATCH_1}")
    set(type "${CMAKE_MATCH_2}")
    set(parameter_name "${CMAKE_MATCH_3}")
    if(NOT DEFINED "cpp_${type}")
      message(FATAL_ERROR "${IDL}: ${name}: no C++ form for the type ${type}")
    endif()
    list(APPEND declared "${cpp_${type}} ${parameter_name}")
    if(attributes MATCHES "retval")
      if(NOT type STREQUAL "VARIANT_BOOL*")
        message(FATAL_ERROR "${IDL}: ${name}: only a Boolean result is supported")
      endif()
      set(retval ${parameter_name})
      list(APPEND arguments "&retval")
      continue()
    endif()
    if(NOT DEFINED "kind_${type}")
      message(FATAL_ERROR "${IDL}: ${name}: no by-name form for the type ${type}")
    endif()
    if(attributes MATCHES "optional")
      set(optional true)
    else()
      set(optional false)
    endif()
    list(APPEND table "{Kind::${kind_${type}}, ${optional}}")
    string(REPLACE "@" "${index}" read "${read_${type}}")
    list(APPEND arguments "${read}")
    math(EXPR index "${index} + 1")
  endforeach()
  if(index GREATER most)
    set(most ${index})
  endif()
  list(JOIN declared ", " declared)
  list(JOIN table ", " table)
  list(JOIN arguments ", " arguments)
  string(APPEND slots "  virtual HRESULT STDMETHODCALLTYPE ${name}(${declared}) = 0;\n")
  string(APPEND dispids "  DISPID_${name} = ${id},\n")
  string(APPEND names "    {u\"${name}\", DISPID_${name}},\n")
  string(APPEND parameter_lists "constexpr Parameter ${name}Parameters[] = {${table}};\n")
  string(APPEND member_parameters "    ${name}Parameters,\n")
  if(retval)
    string(APPEND calls "    case ids::DISPID_${name}: {\n"
                        "      VARIANT_BOOL retval = VARIANT_FALSE;\n"
                        "      const HRESULT hr = plugin.${name}(${arguments});\n"
                        "      if (SUCCEEDED(hr)) StoreResult(result, retval);\n"
                        "      return hr;\n"
                        "    }\n")
  else()
    string(APPEND calls "    case ids::DISPID_${name}:\n      return plugin.${name}(${arguments});\n")
  endif()
endforeach()
list(LENGTH methods count)
if(count EQUAL 0)
  message(FATAL_ERROR "${IDL}: ${interface} declares no members")
endif()

file(CONFIGURE OUTPUT "${HEADER}" @ONLY CONTENT [=[
#pragma once
// Generated from @library@.idl at build time; edit the IDL instead.
#include <string_view>

#include "automation/com_runtime.h"

namespace quizzle::ids {

inline constexpr GUID LIBID_@library@ = @libid@;
inline constexpr unsigned short TypeLibMajor = @major@;
inline constexpr unsigned short TypeLibMinor = @minor@;
inline constexpr IID IID_@interface@ = @iid@;
inline constexpr CLSID CLSID_@class@ = @clsid@;
inline constexpr char16_t ProgId[] = u"@library@.@class@";

enum : DISPID {
@dispids@};

// The members in the IDL's order, for code that looks them up by name.
struct MemberName {
  std::u16string_view name;
  DISPID id;
};
inline constexpr MemberName MemberNames[] = {
@names@};

}  // namespace quizzle::ids

struct @interface@ : public IDispatch {
@slots@
 protected:
  ~@interface@() = default;  // released through IUnknown only
};
]=])

file(CONFIGURE OUTPUT "${MEMBERS}" @ONLY CONTENT [=[
// Generated from @library@.idl at build time; edit the IDL instead. Included by the by-name
// dispatch, which defines Kind, Parameter, Argument and StoreResult first.
@parameter_lists@
constexpr std::size_t MostParameters = @most@;
// Parallel to ids::MemberNames, which holds the names and identifiers.
constexpr std::array<std::span<const Parameter>, @count@> MemberParameters = {{
@member_parameters@}};

HRESULT CallSlot(@interface@& plugin, DISPID id, std::span<Argument> a, VARIANT* result) {
  switch (id) {
@calls@    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}
]=])
