/*
 * Lets callers reach an object's members by name at run time. A derived class supplies a member
 * table and a Call method; GetIDsOfNames turns a name into an identifier from that table, and
 * Invoke checks the identifier against the same table before passing the arguments to Call. The
 * object lives by its reference count and deletes itself when the last reference goes.
 */
#include "hosting/dispatch_object.h"

#include <algorithm>
#include <new>
#include <vector>

#include "automation/ole_text.h"
#include "platform/lower_case.h"

namespace quizzle::hosting {

HRESULT DispatchObject::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IDispatch)) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  *object = static_cast<IDispatch*>(this);
  return S_OK;
}

ULONG DispatchObject::AddRef() { return ++references_; }

ULONG DispatchObject::Release() {
  // The count is kept in a local because `references_` is gone after the delete.
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT DispatchObject::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT DispatchObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info != nullptr) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT DispatchObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (names == nullptr || ids == nullptr) return E_POINTER;
  if (count == 0) return E_INVALIDARG;
  // Every identifier starts as unknown, so a failed lookup leaves no stale values behind.
  std::fill(ids, ids + count, DISPID_UNKNOWN);
  // Only the first name is a member; the rest would name its arguments.
  const std::u16string_view wanted = automation::OleStringView(names[0]);
  const auto members = Members();
  const auto found = std::find_if(members.begin(), members.end(), [&](const Member& member) {
    return platform::EqualsIgnoringCase(member.name, wanted);
  });
  if (found == members.end()) return DISP_E_UNKNOWNNAME;
  ids[0] = found->id;
  // Our members take no named arguments.
  return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT DispatchObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                               UINT*) {
  if (params == nullptr) return E_POINTER;
  if (params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
  const auto members = Members();
  if (std::none_of(members.begin(), members.end(), [id](const Member& m) { return m.id == id; }))
    return DISP_E_MEMBERNOTFOUND;
  try {
    std::vector<VARIANT> args(params->rgvarg, params->rgvarg + params->cArgs);
    // Callers pass arguments last first: f(a, b) arrives as b, a, and Call sees a at index 0. The
    // copies are shallow, so the contents still belong to the caller.
    std::reverse(args.begin(), args.end());
    return Call(id, flags, args, result);
  } catch (const std::bad_alloc&) {
    // An exception must not cross the COM boundary, so running out of memory becomes a result
    // code.
    return E_OUTOFMEMORY;
  }
}

HRESULT ArgumentAs(std::span<VARIANT> args, std::size_t index, VARTYPE type, VARIANT& converted) {
  // A missing argument returns before `converted` is initialised, so it must not be read or
  // cleared then.
  if (index >= args.size()) return DISP_E_BADPARAMCOUNT;
  VariantInit(&converted);
  return VariantChangeType(&converted, &args[index], 0, type);
}

}  // namespace quizzle::hosting
