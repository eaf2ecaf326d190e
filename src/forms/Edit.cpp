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
  if (wParam == VK_SNAPSHOT && OnKeyDown) {
    if (message == WM_KEYUP || message == WM_SYSKEYUP) {
      std::uint16_t key = VK_SNAPSHOT;
      OnKeyDown(this, key, KeyboardShiftState());
    }
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) return CallOriginal(message, wParam, lParam);
  }
  if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && OnKeyDown) {
    auto key = static_cast<std::uint16_t>(wParam);
    OnKeyDown(this, key, KeyboardShiftState());
    if (key == 0) return 0;
    wParam = key;
  }
  if ((message == WM_KEYUP || message == WM_SYSKEYUP) && OnKeyUp) {
    auto key = static_cast<std::uint16_t>(wParam);
    OnKeyUp(this, key, KeyboardShiftState());
    if (key == 0) return 0;
    wParam = key;
  }
  if (message == WM_KILLFOCUS && OnExit) OnExit(this);
  return CallOriginal(message, wParam, lParam);
}

}  // namespace forms
