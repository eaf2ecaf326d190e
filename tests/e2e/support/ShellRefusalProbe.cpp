// A hook DLL that Wine loads into Mirrowen's process: it makes the shell refuse the tray icon's
// first adds and notes the balloons (see ShellRefusalProbe.h).
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <cstring>

#include "support/ShellRefusalProbe.h"
#include "support/ImportSlot.h"

namespace {

using NotifyIcon = BOOL(WINAPI*)(DWORD, PNOTIFYICONDATAA);

NotifyIcon real = nullptr;
IMAGE_THUNK_DATA* slot = nullptr;
HANDLE blockMap = nullptr;
e2e::ShellRefusalBlock* block = nullptr;

// A call the shell took with a balloon; the balloon's fields exist from the version-5 layout on.
void NoteBalloon(DWORD message, const NOTIFYICONDATAA& data) {
  if (!(data.uFlags & NIF_INFO)) return;
  ++block->balloons;
  block->balloonMessage = message;
  block->balloonSize = data.cbSize;
  block->balloonFlags = data.uFlags;
  block->balloonTitle[0] = block->balloonText[0] = '\0';
  if (data.cbSize < NOTIFYICONDATAA_V2_SIZE) return;
  lstrcpynA(block->balloonTitle, data.szInfoTitle, sizeof block->balloonTitle);
  lstrcpynA(block->balloonText, data.szInfo, sizeof block->balloonText);
}

// The tip as the shell reads it: the first layout holds 64 characters, the later ones 128.
void NoteLook(DWORD message, const NOTIFYICONDATAA& data) {
  ++block->looks;
  block->lookMessage = message;
  block->lookSize = data.cbSize;
  block->lookFlags = data.uFlags;
  block->lookIcon = reinterpret_cast<std::uintptr_t>(data.hIcon);
  block->lookTip[0] = '\0';
  if (data.uFlags & NIF_TIP)
    lstrcpynA(block->lookTip, data.szTip, data.cbSize < NOTIFYICONDATAA_V2_SIZE ? 64 : sizeof block->lookTip);
  if (block->lookTip[0] == '\0') ++block->tipless;
}

BOOL WINAPI Refusing(DWORD message, PNOTIFYICONDATAA data) {
  if (block && data && (message == NIM_ADD || message == NIM_MODIFY)) NoteLook(message, *data);
  if (message == NIM_ADD && block) {
    ++block->adds;
    if (block->refused < block->refuseAdds) {
      ++block->refused;
      return FALSE;
    }
  }
  // Only a balloon the shell took counts as shown.
  const BOOL taken = real(message, data);
  if (taken && block && data && message != NIM_DELETE) NoteBalloon(message, *data);
  return taken;
}

bool InMirrowen() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  constexpr const char* kName = "\\mirrowen.exe";
  const DWORD nameLength = static_cast<DWORD>(std::strlen(kName));
  return length >= nameLength && lstrcmpiA(path + length - nameLength, kName) == 0;
}

void Attach() {
  if (!InMirrowen()) return;
  blockMap = OpenFileMappingA(FILE_MAP_WRITE, FALSE, e2e::kShellRefusalBlock);
  if (!blockMap) return;
  block = static_cast<e2e::ShellRefusalBlock*>(MapViewOfFile(blockMap, FILE_MAP_WRITE, 0, 0, sizeof *block));
  HMODULE shell = GetModuleHandleA("shell32.dll");
  real = shell ? reinterpret_cast<NotifyIcon>(reinterpret_cast<void*>(GetProcAddress(shell, "Shell_NotifyIconA")))
               : nullptr;
  slot = real ? e2e::FindImportSlot("shell32.dll", reinterpret_cast<ULONG_PTR>(real)) : nullptr;
  if (!block || !slot) return;
  e2e::SetImportSlot(slot, reinterpret_cast<ULONG_PTR>(&Refusing));
  block->patched = 1;
}

void Detach() {
  if (slot) e2e::SetImportSlot(slot, reinterpret_cast<ULONG_PTR>(real));
  if (block) UnmapViewOfFile(block);
  if (blockMap) CloseHandle(blockMap);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) Attach();
  if (reason == DLL_PROCESS_DETACH) Detach();
  return TRUE;
}

extern "C" __declspec(dllexport) LRESULT CALLBACK ShellRefusalHook(int code, WPARAM wParam, LPARAM lParam) {
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
