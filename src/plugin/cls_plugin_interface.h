#pragma once
// _clsPlugin, the default interface of clsPlugin: dual, so the seven operations are slots after
// IDispatch's own and can also be called by name.
#include "automation/com_runtime.h"

struct _clsPlugin : public IDispatch {
  virtual HRESULT STDMETHODCALLTYPE RunPlugin(IDispatch* frmMain, SAFEARRAY** Info) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddToUserMenu(SAFEARRAY** ChildMenus) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddToPluginsMenu(SAFEARRAY** ChildMenus) = 0;
  virtual HRESULT STDMETHODCALLTYPE ProfileSwitch(IDispatch* objBot, SHORT Index) = 0;
  virtual HRESULT STDMETHODCALLTYPE MenuClicked(BSTR MenuName, BSTR UserClicked) = 0;
  virtual HRESULT STDMETHODCALLTYPE MessageSend(BSTR Message, VARIANT_BOOL* Result) = 0;
  virtual HRESULT STDMETHODCALLTYPE MessageReceive(SHORT Index, LONG EventID, BSTR Username, BSTR Message,
                                                   LONG Ping, LONG Flags, BSTR Statstring) = 0;

 protected:
  ~_clsPlugin() = default;  // released through IUnknown only
};
