/*
 * Reaches the host's objects by member name and turns what goes wrong into a Failure. The
 * functions pack their arguments into Variants and go through Call, which makes the call and words
 * the error. HostFolder goes round Call, because a host without the member is normal there and
 * gets an empty answer.
 */
#include "plugin/host_objects/host_members.h"

#include <array>
#include <span>
#include <string>

#include "automation/late_bound_call.h"
#include "automation/ole_text.h"
#include "automation/result_text.h"
#include "automation/variant.h"
#include "platform/failure.h"
#include "platform/utf16.h"

namespace quizzle::host_objects {
namespace {

using automation::BstrView;
using automation::Variant;

// objectName serves the error texts only. result receives a property's value; the method calls
// pass null because they want none.
void Call(IDispatch* object, const char* objectName, std::u16string_view member, WORD flags,
          std::span<Variant> arguments, VARIANT* result) {
  if (object == nullptr) {
    throw Failure(ErrorNumber::ObjectNotSet,
                  std::string("The host has not handed over its ") + objectName + " object yet");
  }
  automation::ExceptionInfo error;
  const HRESULT hr = automation::InvokeByName(object, member, flags, arguments, result, error.get());
  if (SUCCEEDED(hr)) return;
  const std::string what = std::string("The host's ") + objectName + " object";
  // A member the host lacks gets its own error number, apart from one that exists but fails.
  if (hr == DISP_E_UNKNOWNNAME || hr == DISP_E_MEMBERNOTFOUND) {
    throw Failure(ErrorNumber::MemberNotSupported, what + " has no member " + platform::ToUtf8(member));
  }
  std::string description = what + " failed in " + platform::ToUtf8(member);
  // The host's own words are used only when it raised an exception and described it; otherwise the
  // result code stands in brackets.
  if (hr == DISP_E_EXCEPTION && error->bstrDescription != nullptr) {
    description += ": " + platform::ToUtf8(BstrView(error->bstrDescription));
  } else {
    description += " (" + automation::ResultCodeText(hr) + ")";
  }
  throw Failure(ErrorNumber::HostObjectFailed, description);
}

}  // namespace

void addchat(IDispatch* objBot, std::int32_t colour, std::u16string_view text) {
  std::array arguments{Variant::FromInt32(colour), Variant::FromString(text)};
  Call(objBot, "bot", u"addchat", DISPATCH_METHOD, arguments, nullptr);
}

void Send(IDispatch* objBot, std::u16string_view text) {
  std::array arguments{Variant::FromString(text)};
  Call(objBot, "bot", u"Send", DISPATCH_METHOD, arguments, nullptr);
}

std::u16string Profile(IDispatch* objBot) {
  Variant value;
  Call(objBot, "bot", u"Profile", DISPATCH_PROPERTYGET, {}, value.Out());
  // Tested before the conversion, which would refuse VT_NULL.
  if (value.type() == VT_EMPTY || value.type() == VT_NULL) return {};  // no value given
  Variant text;
  // Converting into a second Variant accepts values that are not strings: a profile given as the
  // number 3 becomes "3".
  if (FAILED(VariantChangeType(text.Out(), value.get(), 0, VT_BSTR))) {
    throw Failure(ErrorNumber::TypeMismatch, "The host's bot object gave a Profile that is not text");
  }
  return std::u16string(BstrView(V_BSTR(text.get())));
}

std::u16string HostFolder(IDispatch* frmMain, std::u16string_view member) {
  if (frmMain == nullptr) return {};
  Variant value;
  automation::ExceptionInfo error;
  // Unlike Profile, nothing is converted: a number here counts as no folder. The error details are
  // collected but dropped.
  if (FAILED(automation::InvokeByName(frmMain, member, DISPATCH_PROPERTYGET, std::span<Variant>{}, value.Out(),
                                      error.get())) ||
      value.type() != VT_BSTR) {
    return {};
  }
  return std::u16string(BstrView(V_BSTR(value.get())));
}

// Goes to the main window, not the bot object, so it throws if that window has not been handed
// over.
void DontSwitchProfiles(IDispatch* frmMain, std::u16string_view moduleName, bool flag) {
  std::array arguments{Variant::FromString(moduleName), Variant::FromBool(flag)};
  Call(frmMain, "main-window", u"DontSwitchProfiles", DISPATCH_METHOD, arguments, nullptr);
}

}  // namespace quizzle::host_objects
