#pragma once
// The tray icon record: the version-1 layout, no tip, with a callback message.
#include <windows.h>

namespace mirrowen {

// Passes message (NIM_ADD, NIM_MODIFY, NIM_DELETE) for the icon id of window to the shell; false when
// the shell refused it.
bool NotifyTrayIcon(DWORD message, HWND window, UINT id, UINT callbackMessage, HICON icon);

}  // namespace mirrowen
