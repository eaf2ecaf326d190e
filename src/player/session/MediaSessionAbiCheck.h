#pragma once
// The compile-time check of Mirrowen's media-session declarations against the ABI table: every
// IID, and every slot's offset and exact type (a __stdcall method with the table's parameters
// after the interface's own pointer). Included by MediaSessionInterfaces.h.
#include "MediaSessionAbiTable.h"  // generated from MediaSessionAbi.tsv at build time

namespace mirrowen::session::abi_check {

constexpr bool SameIid(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i) {
    if (a.Data4[i] != b.Data4[i]) return false;
  }
  return true;
}

// The method pointer type the table gives: F is HRESULT(parameters).
template <class Self, class F>
struct TableMethod;
template <class Self, class... Parameters>
struct TableMethod<Self, HRESULT(Parameters...)> {
  using Type = HRESULT(__stdcall*)(Self*, Parameters...);
};

#define MIRROWEN_CHECK_IID(Name, d1, d2, d3, ...)                   \
  static_assert(SameIid(Name::kIid, GUID{d1, d2, d3, {__VA_ARGS__}}), \
                #Name "'s IID differs from the ABI table");
MIRROWEN_SESSION_ABI_IIDS(MIRROWEN_CHECK_IID)
#undef MIRROWEN_CHECK_IID

#define MIRROWEN_CHECK_SLOT(Name, slot, method, parameters)                                  \
  static_assert(offsetof(Name##Vtbl, method) == (slot) * sizeof(void*),                      \
                #Name "::" #method " is not in slot " #slot " of the ABI table");            \
  static_assert(std::is_same_v<decltype(Name##Vtbl::method),                                 \
                               TableMethod<Name, HRESULT parameters>::Type>,                 \
                #Name "::" #method " is not a __stdcall method of the ABI table's parameters");
MIRROWEN_SESSION_ABI_SLOTS(MIRROWEN_CHECK_SLOT)
#undef MIRROWEN_CHECK_SLOT

}  // namespace mirrowen::session::abi_check
