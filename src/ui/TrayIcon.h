#pragma once
// The tray icon record: the version-1 layout, with its tool tip and a callback message; the
// version-5 layout when it carries a balloon.
#include <windows.h>

#include <cstdint>

#include "ui/TrayIconKeeper.h"

namespace mirrowen {

struct TrayBalloon {
  const char* Title;  // at most 63 characters
  const char* Text;   // at most 255
};

// Whether the notification area's window exists and answers within waitMs; a hung one is not
// waited for.
bool TrayShellAnswers(UINT waitMs);

// Passes message (NIM_ADD, NIM_MODIFY, NIM_DELETE) for the icon id of window to the shell, with its
// tool tip (at most 63 characters) and a balloon when one is given.
TrayAnswer NotifyTrayIcon(DWORD message, HWND window, UINT id, UINT callbackMessage, HICON icon, const char* tip,
                          const TrayBalloon* balloon = nullptr);

// The major version of the shell (shell32's DllGetVersion, looked up at run time), 0 where it has none.
std::uint32_t ShellMajorVersion();

}  // namespace mirrowen
