#pragma once
// clsPlugin: the object the host creates and calls. It holds the host's two objects and adapts
// each call of the dispatch interface to the trivia core, which owns the plug-in's state.
#include <atomic>

#include "automation/com_ref.h"
#include "plugin/cls_plugin_interface.h"
#include "plugin/host_objects/host_bot.h"
#include "trivia/trivia_core.h"

namespace quizzle {

class clsPlugin final : public _clsPlugin, public ISupportErrorInfo {
 public:
  clsPlugin();
  clsPlugin(const clsPlugin&) = delete;
  clsPlugin& operator=(const clsPlugin&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IDispatch: by-name calls, implemented once per platform.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* error, UINT* argumentError) override;

  // ISupportErrorInfo: whether a failing _clsPlugin call leaves an error object.
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override;

  // _clsPlugin
  HRESULT STDMETHODCALLTYPE RunPlugin(IDispatch* frmMain, SAFEARRAY** Info) override;
  HRESULT STDMETHODCALLTYPE AddToUserMenu(SAFEARRAY** ChildMenus) override;
  HRESULT STDMETHODCALLTYPE AddToPluginsMenu(SAFEARRAY** ChildMenus) override;
  HRESULT STDMETHODCALLTYPE ProfileSwitch(IDispatch* objBot, SHORT Index) override;
  HRESULT STDMETHODCALLTYPE MenuClicked(BSTR MenuName, BSTR UserClicked) override;
  HRESULT STDMETHODCALLTYPE MessageSend(BSTR Message, VARIANT_BOOL* Result) override;
  HRESULT STDMETHODCALLTYPE MessageReceive(SHORT Index, LONG EventID, BSTR Username, BSTR Message, LONG Ping,
                                           LONG Flags, BSTR Statstring) override;

 private:
  ~clsPlugin();
  void UseHostFolders();

  std::atomic<ULONG> references_{1};
  automation::ComRef<IDispatch> frmMain;
  automation::ComRef<IDispatch> objBot;
  host_objects::HostBot bot{objBot};  // whatever objBot holds at the time of each call
  TriviaCore trivia;
};

}  // namespace quizzle
