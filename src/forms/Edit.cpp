#include "forms/Edit.h"

namespace forms {

TShiftState KeyboardShiftState() {
  TShiftState shift;
  shift.Shift = GetKeyState(VK_SHIFT) < 0;
  shift.Ctrl = GetKeyState(VK_CONTROL) < 0;
  shift.Alt = GetKeyState(VK_MENU) < 0;
  return shift;
}

DWORD TEdit::Style() const {
  DWORD style = ES_LEFT | ES_AUTOHSCROLL;
  if (design_.Options & kReadOnly) style |= ES_READONLY;
  return style;
}

// A read-only edit keeps the window colour, as a key field should look editable by key presses.
HBRUSH TEdit::ControlColor(HDC dc) {
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  return GetSysColorBrush(COLOR_WINDOW);
}

// Windows delivers Print Screen to a window as its key-up alone (the system keeps the key-down), so
// that key-up is the field's press; a key-down of it, which Wine sends as well, is passed over so
// that one press gives one event.
LRESULT TEdit::ControlProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  const bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
  if (down || up) {
    auto key = static_cast<std::uint16_t>(wParam);
    const TShiftState shift = KeyboardShiftState();
    const bool snapshot = key == VK_SNAPSHOT && OnKeyDown;
    if (snapshot && up) {
      std::uint16_t press = VK_SNAPSHOT;
      OnKeyDown(this, press, shift);
    }
    if (down && !snapshot && OnKeyDown) OnKeyDown(this, key, shift);
    if (up && OnKeyUp) OnKeyUp(this, key, shift);
    if (key == 0) return 0;
    const bool systemKey = message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
    if (systemKey && PassSystemKey && !PassSystemKey(key, shift)) return 0;
    wParam = key;
  }
  // A system character only picks a menu (Alt+Space the system menu).
  if ((message == WM_SYSCHAR || message == WM_SYSDEADCHAR) && PassSystemKey) return 0;
  if (message == WM_KILLFOCUS && OnExit) OnExit(this);
  return CallOriginal(message, wParam, lParam);
}

}  // namespace forms
