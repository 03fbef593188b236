#include "plugin/cls_plugin.h"

#include <array>
#include <span>
#include <string_view>

#include "answers/trivia_folder.h"
#include "automation/ole_text.h"
#include "chat/colours.h"
#include "commands/message_send.h"
#include "commands/status_block.h"
#include "platform/random_source.h"
#include "platform/sleeper.h"
#include "plugin/failure_result.h"
#include "plugin/host/host_members.h"
#include "plugin/module_file.h"
#include "plugin/module_lifetime.h"
#include "plugin/plugin_ids.h"
#include "recognise/emote_recogniser.h"
#include "recognise/pending.h"
#include "recognise/talk_recogniser.h"

namespace quizzle {
using automation::AllocBstr;
using automation::BstrView;
namespace {

constexpr LONG TalkEvent = 5;
constexpr LONG EmoteEvent = 23;

constexpr std::array<std::u16string_view, 3> InfoLines = {
    u"Author: Corwen", u"Plugin: Trivia Bot Quizzle", u"Description: Quizzles trivia bots"};
constexpr std::array<std::u16string_view, 1> PluginsMenuEntries = {u"Quizzle"};

// Stores `next` in `field`, releasing what was there before.
void ReplaceObject(IDispatch*& field, IDispatch* next) noexcept {
  if (next != nullptr) next->AddRef();
  IDispatch* previous = field;
  field = next;
  if (previous != nullptr) previous->Release();
}

void ReleaseObject(IDispatch*& field) noexcept { ReplaceObject(field, nullptr); }

// Replaces the host's array with a new one holding `lines` from index 0.
void ReplaceStringArray(SAFEARRAY** array, std::span<const std::u16string_view> lines) {
  if (array == nullptr) throw Failure(ErrorNumber::ObjectRequired, "No string array was passed");
  SAFEARRAY* fresh = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(lines.size()));
  if (fresh == nullptr) throw Failure(ErrorNumber::OutOfMemory, "Out of memory");
  for (LONG i = 0; i < static_cast<LONG>(lines.size()); ++i) {
    BSTR text = AllocBstr(lines[static_cast<std::size_t>(i)]);
    const HRESULT put = text == nullptr ? E_OUTOFMEMORY : SafeArrayPutElement(fresh, &i, text);
    SysFreeString(text);  // the array keeps its own copy
    if (FAILED(put)) {
      SafeArrayDestroy(fresh);
      throw Failure(ErrorNumber::OutOfMemory, "Out of memory");
    }
  }
  if (*array != nullptr) SafeArrayDestroy(*array);
  *array = fresh;
}

}  // namespace

clsPlugin::clsPlugin() : triviaFolder(TriviaFolder(ThisModuleFile())) { module_lifetime::ObjectCreated(); }

clsPlugin::~clsPlugin() {
  // The bot object goes first, then the main window.
  ReleaseObject(objBot);
  ReleaseObject(frmMain);
  module_lifetime::ObjectDestroyed();
}

HRESULT STDMETHODCALLTYPE clsPlugin::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (IsEqualGUID(riid, IID_IUnknown) || IsEqualGUID(riid, IID_IDispatch) ||
      IsEqualGUID(riid, ids::IID__clsPlugin)) {
    *object = static_cast<_clsPlugin*>(this);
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

HRESULT STDMETHODCALLTYPE clsPlugin::RunPlugin(IDispatch* frmMainArgument, SAFEARRAY** Info) {
  return GuardedCall([&] {
    ReplaceObject(frmMain, frmMainArgument);
    ReplaceStringArray(Info, InfoLines);
    AnswerList.ResetList();
  });
}

HRESULT STDMETHODCALLTYPE clsPlugin::AddToUserMenu(SAFEARRAY** /*ChildMenus*/) {
  return S_OK;  // no entry in the user-list menu; the host's array goes back as it came
}

HRESULT STDMETHODCALLTYPE clsPlugin::AddToPluginsMenu(SAFEARRAY** ChildMenus) {
  return GuardedCall([&] { ReplaceStringArray(ChildMenus, PluginsMenuEntries); });
}

HRESULT STDMETHODCALLTYPE clsPlugin::ProfileSwitch(IDispatch* objBotArgument, SHORT /*Index*/) {
  return GuardedCall([&] {
    ReplaceObject(objBot, objBotArgument);
    const std::u16string greeting = u"Hey, you just switched to profile " + host::Profile(objBot);
    host::addchat(objBot, colour::Green, greeting);
    host::DontSwitchProfiles(frmMain, ThisModuleName(), true);
  });
}

HRESULT STDMETHODCALLTYPE clsPlugin::MenuClicked(BSTR MenuName, BSTR /*UserClicked*/) {
  return GuardedCall([&] { quizzle::MenuClicked(BstrView(MenuName), IsLoaded, AnswerList, timing, bot); });
}

HRESULT STDMETHODCALLTYPE clsPlugin::MessageSend(BSTR Message, VARIANT_BOOL* Result) {
  if (Result == nullptr) return E_POINTER;
  *Result = VARIANT_FALSE;
  return GuardedCall([&] {
    CommandTarget target{AnswerList, IsLoaded, timing, triviaBots, bot, triviaFolder};
    *Result = quizzle::MessageSend(BstrView(Message), target) ? VARIANT_TRUE : VARIANT_FALSE;
  });
}

HRESULT STDMETHODCALLTYPE clsPlugin::MessageReceive(SHORT /*Index*/, LONG EventID, BSTR Username, BSTR Message,
                                                    LONG /*Ping*/, LONG /*Flags*/, BSTR /*Statstring*/) {
  // A chat event never fails towards the host: the recognisers pass over their failing steps.
  try {
    if (!IsLoaded) return S_OK;
    if (EventID != TalkEvent && EventID != EmoteEvent) return S_OK;
    RecogniserContext context{AnswerList,
                              timing,
                              triviaBots,
                              bot,
                              triviaFolder,
                              platform::SharedRandomSource(),
                              platform::SystemSleeper(),
                              SharedPending()};
    if (EventID == TalkEvent) {
      HandleTalkLine(BstrView(Message), BstrView(Username), context);
    } else {
      HandleEmote(BstrView(Message), BstrView(Username), context);
    }
  } catch (...) {
  }
  return S_OK;
}

}  // namespace quizzle
