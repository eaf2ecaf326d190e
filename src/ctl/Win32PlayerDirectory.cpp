#include "ctl/Win32PlayerDirectory.h"

#include <windows.h>
#include <tlhelp32.h>

#include "player/PlayerProtocol.h"
#include "text/Utf.h"
#include "win32/SystemFunction.h"

namespace ctl {
namespace {

std::string FileNameOf(const wchar_t* path) {
  const wchar_t* name = path;
  for (const wchar_t* at = path; *at; ++at) {
    if (*at == L'\\' || *at == L'/') name = at + 1;
  }
  return mirrowen::Utf16ToUtf8(reinterpret_cast<const char16_t*>(name));
}

// Windows Vista on: the image path of a process that may run as another user or elevated.
std::string FromImagePath(DWORD process) {
  using Query = BOOL(WINAPI*)(HANDLE, DWORD, LPWSTR, PDWORD);
  const auto query = win32::SystemFunction<Query>("kernel32.dll", "QueryFullProcessImageNameW");
  if (!query) return {};
  constexpr DWORD kQueryLimitedInformation = 0x1000;  // PROCESS_QUERY_LIMITED_INFORMATION, Vista on
  const HANDLE handle = OpenProcess(kQueryLimitedInformation, FALSE, process);
  if (!handle) return {};
  wchar_t path[1024] = {};
  DWORD size = static_cast<DWORD>(std::size(path));
  const BOOL ok = query(handle, 0, path, &size);
  CloseHandle(handle);
  return ok ? FileNameOf(path) : std::string();
}

// Windows XP and 2000: the process list, which names each process's file.
std::string FromProcessList(DWORD process) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return {};
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof entry;
  std::string name;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == process) {
      name = FileNameOf(entry.szExeFile);
      break;
    }
  }
  CloseHandle(snapshot);
  return name;
}

}  // namespace

std::vector<mirrowen::PlayerWindow> Win32PlayerDirectory::PlayerWindows() {
  std::vector<mirrowen::PlayerWindow> windows;
  HWND window = nullptr;
  while ((window = FindWindowExA(nullptr, window, mirrowen::kPlayerWindowClass, nullptr)) != nullptr) {
    windows.push_back(reinterpret_cast<mirrowen::PlayerWindow>(window));
  }
  return windows;
}

std::string Win32PlayerDirectory::ProcessFileName(std::uint32_t process) {
  std::string name = FromImagePath(process);
  return name.empty() ? FromProcessList(process) : name;
}

}  // namespace ctl
