#include "hotkeys/Win32HotKeyService.h"

namespace mirrowen {

bool Win32HotKeyService::Register(int id, std::uint32_t modifiers, std::uint16_t key) {
  // Stored records may carry modifier bits beyond Alt, Ctrl and Shift: they go to the system
  // unchanged, and the system decides.
  return RegisterHotKey(form_.Handle(), id, modifiers, static_cast<UINT>(key)) != FALSE;
}

void Win32HotKeyService::Unregister(int id) {
  // Never create a window just to release: without one nothing can be registered.
  if (HWND window = form_.HandleIfCreated()) UnregisterHotKey(window, id);
}

}  // namespace mirrowen
