#include "ui/TrayIcon.h"

#include <shellapi.h>

namespace mirrowen {

// The record is cut at the 64-character tip: the size of that first layout in this build
// (88 bytes in 32-bit, 104 in 64-bit), which every shell accepts.
bool NotifyTrayIcon(DWORD message, HWND window, UINT id, UINT callbackMessage, HICON icon) {
  NOTIFYICONDATAA data{};
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = window;
  data.uID = id;
  data.uFlags = NIF_MESSAGE | NIF_ICON;
  data.uCallbackMessage = callbackMessage;
  data.hIcon = icon;
  data.szTip[0] = '\0';
  return Shell_NotifyIconA(message, &data) != FALSE;
}

}  // namespace mirrowen
