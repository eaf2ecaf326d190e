#pragma once
// The notification area as Wine shows it under bare Xvfb: explorer.exe hosts a standalone tray
// window ("__winex11_standalone_tray") with one child window ("__winex11_tray_icon") per icon.
#include <windows.h>

#include <vector>

namespace e2e {

inline constexpr UINT kWmTrayIcon = 0x8068;     // the icon's callback message, lParam = mouse message
inline constexpr UINT kWmRestoreApp = 0x8064;   // a second copy's hand-over
inline constexpr UINT kTrayIconId = 1008;

// Every icon window in the tray. The test prefix runs nothing else that adds icons.
std::vector<HWND> TrayIcons();
int TrayIconCount();
// Waits at most timeoutMs for the tray to hold exactly count icons.
bool WaitTrayIconCount(int count, DWORD timeoutMs = 5000);
// Posts the icon's callback message to the window as the shell does (posted, so a menu that
// opens does not block the test).
void PostTrayMessage(HWND form, UINT mouseMessage);
// Removes the window's icon behind the program's back, as a restarted shell loses it.
bool DropTrayIcon(HWND form);
// A real click with the mouse at a point of the screen, or at the middle of the window.
// Puts the cursor at screen and waits until it stays there; false if it would not.
bool MoveCursorTo(POINT screen);
void ClickAt(POINT screen, bool rightButton = false);
void ClickWindow(HWND window, bool rightButton = false);

}  // namespace e2e
