#pragma once
// The tray icon record: the version-1 layout, no tip, with a callback message.
#include <windows.h>

#include "ui/TrayIconKeeper.h"

namespace mirrowen {

// Whether the notification area's window exists and answers within waitMs; a hung one is not
// waited for.
bool TrayShellAnswers(UINT waitMs);

// Passes message (NIM_ADD, NIM_MODIFY, NIM_DELETE) for the icon id of window to the shell.
TrayAnswer NotifyTrayIcon(DWORD message, HWND window, UINT id, UINT callbackMessage, HICON icon);

}  // namespace mirrowen
