#pragma once
// The import address table of the exe a probe DLL was loaded into: where a probe puts its own
// function in place of a system one, and puts the system's back.
#include <windows.h>

namespace e2e {

// The exe's import address table entry of dll that holds function; nullptr for none.
inline IMAGE_THUNK_DATA* FindImportSlot(const char* dll, ULONG_PTR function) {
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return nullptr;
  for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name; ++entry) {
    if (lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), dll) != 0) continue;
    for (auto* thunk = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk); thunk->u1.Function; ++thunk)
      if (thunk->u1.Function == function) return thunk;
  }
  return nullptr;
}

// The table is read-only once loaded: opened for the one write, then closed again.
inline void SetImportSlot(IMAGE_THUNK_DATA* slot, ULONG_PTR function) {
  DWORD protection = 0;
  if (!VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE, &protection)) return;
  slot->u1.Function = function;
  VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, protection, &protection);
}

}  // namespace e2e
