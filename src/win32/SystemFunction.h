#pragma once
// A function of a system DLL that older systems lack, looked up at run time instead of imported.
#include <windows.h>

namespace win32 {

// The function name exported by module (a DLL the program has loaded), or nullptr where the
// system has none.
template <class Function>
Function SystemFunction(const char* module, const char* name) {
  HMODULE handle = GetModuleHandleA(module);
  if (!handle) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(handle, name)));
}

}  // namespace win32
