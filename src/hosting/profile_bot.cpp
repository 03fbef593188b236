/*
 * Serves a plug-in's calls on a profile's bot object. The member table ties names to ids, and Call
 * picks the id, checks the argument count, converts the arguments and passes them to the HostSide
 * as UTF-8. A wrong count or failed conversion returns an error code before anything reaches the
 * host.
 */
#include "hosting/profile_bot.h"

#include "automation/ole_text.h"
#include "automation/variant.h"
#include "platform/utf16.h"

namespace quizzle::hosting {
namespace {

// Numbering starts at 1 because automation reserves id 0 for an object's default member.
enum : DISPID { DISPID_addchat = 1, DISPID_Profile, DISPID_Send };
constexpr DispatchObject::Member BotMembers[] = {
    {u"addchat", DISPID_addchat},
    {u"Profile", DISPID_Profile},
    {u"Send", DISPID_Send},
};

// Reads the variant as a BSTR without checking its type, so Call converts the argument first.
std::string Utf8(const VARIANT& text) { return platform::ToUtf8(automation::BstrView(V_BSTR(&text))); }

}  // namespace

std::span<const DispatchObject::Member> ProfileBot::Members() const { return BotMembers; }

HRESULT ProfileBot::Call(DISPID id, WORD, std::span<VARIANT> args, VARIANT* result) {
  automation::Variant first, second;
  switch (id) {
    case DISPID_addchat: {
      if (args.size() != 2) return DISP_E_BADPARAMCOUNT;
      if (const HRESULT hr = ArgumentAs(args, 0, VT_I4, *first.get()); FAILED(hr)) return hr;
      if (const HRESULT hr = ArgumentAs(args, 1, VT_BSTR, *second.get()); FAILED(hr)) return hr;
      side_.PluginChat(V_I4(first.get()), Utf8(*second.get()));
      return S_OK;
    }
    case DISPID_Profile: {
      if (!args.empty()) return DISP_E_BADPARAMCOUNT;
      if (result != nullptr) {
        // Frees what the caller's variant held before it is overwritten; Detach then leaves the
        // new string for the caller to free.
        VariantClear(result);
        *result = automation::Variant::FromString(platform::FromUtf8(profile_)).Detach();
      }
      return S_OK;
    }
    case DISPID_Send: {
      if (args.size() != 1) return DISP_E_BADPARAMCOUNT;
      if (const HRESULT hr = ArgumentAs(args, 0, VT_BSTR, *first.get()); FAILED(hr)) return hr;
      side_.PluginSend(Utf8(*first.get()));
      return S_OK;
    }
    default: return DISP_E_MEMBERNOTFOUND;
  }
}

}  // namespace quizzle::hosting
