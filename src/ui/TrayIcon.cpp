#include "ui/TrayIcon.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstring>

#include "win32/SystemFunction.h"

namespace mirrowen {

namespace {

template <std::size_t size>
void CopyText(char (&target)[size], const char* text) {
  const std::size_t length = std::min(std::strlen(text), size - 1);
  std::memcpy(target, text, length);
  target[length] = '\0';
}

}  // namespace

// The shell's calls go to this window and wait for it for seconds; a question that needs no work
// of it tells first, within our own limit, whether it answers at all.
bool TrayShellAnswers(UINT waitMs) {
  HWND tray = FindWindowA("Shell_TrayWnd", nullptr);
  DWORD_PTR ignored = 0;
  return tray != nullptr && SendMessageTimeoutA(tray, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, waitMs, &ignored) != 0;
}

// The record is cut at the 64-character tip: the size of that first layout in this build
// (88 bytes in 32-bit, 104 in 64-bit), which every shell accepts, tip and all. A balloon needs the
// layout of version 5, cut before the GUID of version 6. A call the shell did not answer in time fails with
// ERROR_TIMEOUT, its own send's.
TrayAnswer NotifyTrayIcon(DWORD message, HWND window, UINT id, UINT callbackMessage, HICON icon, const char* tip,
                          const TrayBalloon* balloon) {
  NOTIFYICONDATAA data{};
  data.cbSize = balloon ? NOTIFYICONDATAA_V2_SIZE : NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = window;
  data.uID = id;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = callbackMessage;
  data.hIcon = icon;
  // The first layout's tip holds 64 characters with its end.
  char shortTip[64] = {};
  CopyText(shortTip, tip ? tip : "");
  CopyText(data.szTip, shortTip);
  if (balloon) {
    data.uFlags |= NIF_INFO;
    CopyText(data.szInfoTitle, balloon->Title);
    CopyText(data.szInfo, balloon->Text);
    data.uTimeout = 10000;  // the shortest the shell keeps a balloon up
    data.dwInfoFlags = NIIF_INFO;
  }
  SetLastError(ERROR_SUCCESS);
  if (Shell_NotifyIconA(message, &data)) return TrayAnswer::Taken;
  return GetLastError() == ERROR_TIMEOUT ? TrayAnswer::NoAnswer : TrayAnswer::Refused;
}

// Shell32 before 4.71 exports no DllGetVersion; those shells have no balloons either.
std::uint32_t ShellMajorVersion() {
  const auto getVersion = win32::SystemFunction<HRESULT(CALLBACK*)(DLLVERSIONINFO*)>("shell32.dll", "DllGetVersion");
  if (!getVersion) return 0;
  DLLVERSIONINFO info{};
  info.cbSize = sizeof info;
  if (FAILED(getVersion(&info))) return 0;
  return info.dwMajorVersion;
}

}  // namespace mirrowen
