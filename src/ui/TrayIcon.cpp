#include "ui/TrayIcon.h"

#include <shellapi.h>

namespace mirrowen {

// The shell's calls go to this window and wait for it for seconds; a question that needs no work
// of it tells first, within our own limit, whether it answers at all.
bool TrayShellAnswers(UINT waitMs) {
  HWND tray = FindWindowA("Shell_TrayWnd", nullptr);
  DWORD_PTR ignored = 0;
  return tray != nullptr && SendMessageTimeoutA(tray, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, waitMs, &ignored) != 0;
}

// The record is cut at the 64-character tip: the size of that first layout in this build
// (88 bytes in 32-bit, 104 in 64-bit), which every shell accepts. A call the shell did not answer
// in time fails with ERROR_TIMEOUT, its own send's.
TrayAnswer NotifyTrayIcon(DWORD message, HWND window, UINT id, UINT callbackMessage, HICON icon) {
  NOTIFYICONDATAA data{};
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = window;
  data.uID = id;
  data.uFlags = NIF_MESSAGE | NIF_ICON;
  data.uCallbackMessage = callbackMessage;
  data.hIcon = icon;
  data.szTip[0] = '\0';
  SetLastError(ERROR_SUCCESS);
  if (Shell_NotifyIconA(message, &data)) return TrayAnswer::Taken;
  return GetLastError() == ERROR_TIMEOUT ? TrayAnswer::NoAnswer : TrayAnswer::Refused;
}

}  // namespace mirrowen
