/*
 * Turns a failed automation call into the number and sentence a user reads, and formats the lines
 * built from such pieces. DescribeFailure separates errors a plug-in raised itself, read from
 * EXCEPINFO, from results of the call machinery, worded through the KnownResults table.
 * FailureLine and ProfileLockLine only join what they are given, and no state is kept between
 * calls.
 */
#include "hosting/failure_text.h"

#include <string_view>

#include "automation/ole_text.h"
#include "automation/result_text.h"
#include "platform/utf16.h"

namespace quizzle::hosting {
namespace {

struct KnownResult {
  HRESULT hr;
  std::string_view meaning;
};

constexpr KnownResult KnownResults[] = {
    {DISP_E_UNKNOWNNAME, "the object has no member of that name"},
    {DISP_E_MEMBERNOTFOUND, "the object has no such member"},
    {DISP_E_BADPARAMCOUNT, "wrong number of arguments"},
    {DISP_E_TYPEMISMATCH, "an argument has the wrong type"},
    {DISP_E_OVERFLOW, "an argument is out of range"},
    {DISP_E_PARAMNOTOPTIONAL, "a required argument is missing"},
    {DISP_E_EXCEPTION, "the member failed"},
    {REGDB_E_CLASSNOTREG, "the class is not registered"},
    {CO_E_CLASSSTRING, "that is not a class name"},
    {CO_E_DLLNOTFOUND, "the module file cannot be loaded"},
    {CO_E_ERRORINDLL, "the module file is not a component module"},
    {CLASS_E_CLASSNOTAVAILABLE, "the module does not serve that class"},
    {E_NOINTERFACE, "the object is not an automation object"},
    {E_OUTOFMEMORY, "out of memory"},
    {E_POINTER, "a required object is missing"},
    {E_NOTIMPL, "not implemented"},
    {E_FAIL, "unspecified failure"},
};

}  // namespace

ShownFailure DescribeFailure(HRESULT hr, const EXCEPINFO& error) {
  if (hr == DISP_E_EXCEPTION) {
    // The wCode field counts only when scode is zero. An scode of 0x800A0009 is shown as 9, a bare
    // wCode of 1001 as 1001.
    const HRESULT raised = error.scode != 0 ? error.scode : static_cast<HRESULT>(error.wCode);
    std::string description = platform::ToUtf8(automation::BstrView(error.bstrDescription));
    if (description.empty())
      description = "the plug-in gave no description (" + automation::ResultCodeText(raised) + ")";
    return {HRESULT_CODE(raised), description};
  }
  // A result the table lacks keeps this word, and the code in brackets still identifies it.
  // DISP_E_TYPEMISMATCH, 0x80020005, gives number 5 and the table's wording.
  std::string meaning = "failed";
  for (const KnownResult& known : KnownResults)
    if (known.hr == hr) meaning = known.meaning;
  return {HRESULT_CODE(hr), meaning + " (" + automation::ResultCodeText(hr) + ")"};
}

std::string FailureLine(std::string_view operation, std::int32_t number, std::string_view description) {
  return "[error " + std::to_string(number) + "] " + std::string(operation) + ": " + std::string(description);
}

std::string ProfileLockLine(std::string_view pluginName, bool locked) {
  return std::string(pluginName) + (locked ? " asks to keep this profile" : " lets profiles switch");
}

}  // namespace quizzle::hosting
