#pragma once
// Passing the right to come to the front on to another process.
#include <windows.h>

#include "win32/SystemFunction.h"

namespace win32 {

// A process the user did not just use may not bring itself to the front: this one lets process do
// so. Looked up at run time, as the oldest systems lack it.
inline void AllowSetForegroundFor(DWORD process) {
  const auto allow = SystemFunction<BOOL(WINAPI*)(DWORD)>("user32.dll", "AllowSetForegroundWindow");
  if (allow && process != 0) allow(process);
}

}  // namespace win32
