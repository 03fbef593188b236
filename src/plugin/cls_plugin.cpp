#include "plugin/cls_plugin.h"

#include <array>
#include <span>
#include <string_view>

#include "trivia/answers/answer_files.h"
#include "automation/ole_text.h"
#include "automation/string_vector.h"
#include "trivia/colours.h"
#include "plugin/failure_result.h"
#include "plugin/host_objects/host_members.h"
#include "plugin/module_file.h"
#include "plugin/module_lifetime.h"
#include "plugin/trivia_places.h"

namespace quizzle {
using automation::BstrView;
using automation::ComRef;
namespace {

constexpr std::array<std::u16string_view, 3> InfoLines = {u"Author: Corwen", u"Plugin: Trivia Bot Quizzle",
                                                          u"Description: Quizzles trivia bots"};
constexpr std::array<std::u16string_view, 1> PluginsMenuEntries = {u"Quizzle"};

// Replaces the host's array with a new one holding `lines` from index 0.
void ReplaceStringArray(SAFEARRAY** array, std::span<const std::u16string_view> lines) {
  if (array == nullptr) throw Failure(ErrorNumber::ObjectRequired, "No string array was passed");
  SAFEARRAY* fresh = automation::NewStringVector(lines);
  if (fresh == nullptr) throw Failure(ErrorNumber::OutOfMemory, "Out of memory");
  if (*array != nullptr) SafeArrayDestroy(*array);
  *array = fresh;
}

}  // namespace

clsPlugin::clsPlugin() : trivia(TriviaFolder(ThisModuleFile()), bot) { module_lifetime::ObjectCreated(); }

clsPlugin::~clsPlugin() {
  // The bot object goes first, then the main window.
  objBot.Reset();
  frmMain.Reset();
  module_lifetime::ObjectDestroyed();
}

HRESULT STDMETHODCALLTYPE clsPlugin::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (IsEqualGUID(riid, IID_IUnknown) || IsEqualGUID(riid, IID_IDispatch) || IsEqualGUID(riid, ids::IID__clsPlugin)) {
    *object = static_cast<_clsPlugin*>(this);
    AddRef();
    return S_OK;
  }
  if (IsEqualGUID(riid, IID_ISupportErrorInfo)) {
    *object = static_cast<ISupportErrorInfo*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE clsPlugin::AddRef() { return ++references_; }

ULONG STDMETHODCALLTYPE clsPlugin::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT STDMETHODCALLTYPE clsPlugin::InterfaceSupportsErrorInfo(REFIID riid) {
  return LeavesErrorObjects() && IsEqualGUID(riid, ids::IID__clsPlugin) ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE clsPlugin::RunPlugin(IDispatch* frmMainArgument, SAFEARRAY** Info) {
  return GuardedCall([&] {
    frmMain = ComRef<IDispatch>::Share(frmMainArgument);
    UseHostFolders();
    ReplaceStringArray(Info, InfoLines);
    trivia.RunPlugin();
  });
}

// A host that keeps its users or channels apart gives each object its own Trivia folder and
// settings root; otherwise the object takes the module's own places (trivia_places.h).
void clsPlugin::UseHostFolders() {
  const TriviaPlaces places =
      ChooseTriviaPlaces(ThisModuleFile(), host_objects::HostFolder(frmMain.get(), u"TriviaFolder"));
  trivia.UseFolders(places.own, places.shared, host_objects::HostFolder(frmMain.get(), u"SettingsRoot"));
}

HRESULT STDMETHODCALLTYPE clsPlugin::AddToUserMenu(SAFEARRAY** /*ChildMenus*/) {
  return S_OK;  // no entry in the user-list menu; the host's array goes back as it came
}

HRESULT STDMETHODCALLTYPE clsPlugin::AddToPluginsMenu(SAFEARRAY** ChildMenus) {
  return GuardedCall([&] { ReplaceStringArray(ChildMenus, PluginsMenuEntries); });
}

HRESULT STDMETHODCALLTYPE clsPlugin::ProfileSwitch(IDispatch* objBotArgument, SHORT /*Index*/) {
  return GuardedCall([&] {
    objBot = ComRef<IDispatch>::Share(objBotArgument);
    const std::u16string greeting = u"Hey, you just switched to profile " + host_objects::Profile(objBot.get());
    host_objects::addchat(objBot.get(), colour::Green, greeting);
    host_objects::DontSwitchProfiles(frmMain.get(), ThisModuleName(), true);
  });
}

HRESULT STDMETHODCALLTYPE clsPlugin::MenuClicked(BSTR MenuName, BSTR /*UserClicked*/) {
  return GuardedCall([&] { trivia.ShowMenuEntry(BstrView(MenuName)); });
}

HRESULT STDMETHODCALLTYPE clsPlugin::MessageSend(BSTR Message, VARIANT_BOOL* Result) {
  if (Result == nullptr) return E_POINTER;
  *Result = VARIANT_FALSE;
  return GuardedCall([&] { *Result = trivia.TakeTypedLine(BstrView(Message)) ? VARIANT_TRUE : VARIANT_FALSE; });
}

HRESULT STDMETHODCALLTYPE clsPlugin::MessageReceive(SHORT /*Index*/, LONG EventID, BSTR Username, BSTR Message,
                                                    LONG /*Ping*/, LONG /*Flags*/, BSTR /*Statstring*/) {
  // A chat event never fails towards the host: the recognisers pass over their failing steps,
  // and whatever else fails is passed over here.
  Guarded([&] { trivia.HandleChatEvent(EventID, BstrView(Username), BstrView(Message)); });
  return S_OK;
}

}  // namespace quizzle
