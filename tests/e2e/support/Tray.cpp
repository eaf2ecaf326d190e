#include "support/Tray.h"

#include <shellapi.h>

#include "support/Harness.h"

namespace e2e {
namespace {

BOOL CALLBACK CollectIcons(HWND window, LPARAM param) {
  char name[64];
  if (GetClassNameA(window, name, sizeof name) && lstrcmpA(name, "__winex11_tray_icon") == 0) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  }
  return TRUE;
}

}  // namespace

std::vector<HWND> TrayIcons() {
  std::vector<HWND> icons;
  HWND tray = nullptr;
  while ((tray = FindWindowExA(nullptr, tray, "__winex11_standalone_tray", nullptr)) != nullptr) {
    EnumChildWindows(tray, CollectIcons, reinterpret_cast<LPARAM>(&icons));
  }
  // Docked into an X tray, the icons are top-level windows of their own.
  HWND icon = nullptr;
  while ((icon = FindWindowExA(nullptr, icon, "__winex11_tray_icon", nullptr)) != nullptr) icons.push_back(icon);
  return icons;
}

int TrayIconCount() { return static_cast<int>(TrayIcons().size()); }

bool WaitTrayIconCount(int count, DWORD timeoutMs) {
  return WaitUntil([&] { return TrayIconCount() == count; }, timeoutMs);
}

void PostTrayMessage(HWND form, UINT mouseMessage) {
  PostMessageA(form, kWmTrayIcon, kTrayIconId, static_cast<LPARAM>(mouseMessage));
}

bool DropTrayIcon(HWND form) {
  NOTIFYICONDATAA data{};
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = form;
  data.uID = kTrayIconId;
  return Shell_NotifyIconA(NIM_DELETE, &data) != FALSE;
}

void ClickWindow(HWND window, bool rightButton) {
  RECT rect{};
  GetWindowRect(window, &rect);
  ClickAt({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, rightButton);
}

bool MoveCursorTo(POINT screen) {
  // Under Wine a pointer motion from earlier input can land after SetCursorPos and move the
  // cursor back: settle only when several reads in a row agree.
  int steady = 0;
  return WaitUntil(
      [&] {
        POINT now{};
        GetCursorPos(&now);
        if (now.x == screen.x && now.y == screen.y) return ++steady >= 5;
        steady = 0;
        SetCursorPos(screen.x, screen.y);
        return false;
      },
      2000, 20);
}

void ClickAt(POINT screen, bool rightButton) {
  MoveCursorTo(screen);
  INPUT input[2]{};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = rightButton ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = rightButton ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
  SendInput(1, &input[0], sizeof(INPUT));
  SendInput(1, &input[1], sizeof(INPUT));
}

}  // namespace e2e
