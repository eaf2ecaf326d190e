// A DLL loaded into Mirrowen's or mirrowenctl's process: it makes the system seem to refuse the
// sends to the player (see SendRefusalProbe.h).
#include <windows.h>

#include <cstring>

#include "support/SendRefusalProbe.h"
#include "support/ImportSlot.h"

namespace {

using SendTimeout = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM, UINT, UINT, PDWORD_PTR);

SendTimeout real = nullptr;
IMAGE_THUNK_DATA* slot = nullptr;
HANDLE blockMap = nullptr;
e2e::SendRefusalBlock* block = nullptr;

LRESULT WINAPI Refusing(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout,
                        PDWORD_PTR result) {
  if (block && block->refuse) {
    InterlockedIncrement(reinterpret_cast<volatile LONG*>(&block->refused));
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  return real(window, message, wParam, lParam, flags, timeout, result);
}

bool EndsWith(const char* path, DWORD length, const char* name) {
  const DWORD nameLength = static_cast<DWORD>(std::strlen(name));
  return length >= nameLength && lstrcmpiA(path + length - nameLength, name) == 0;
}

bool InOurPrograms() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return EndsWith(path, length, "\\mirrowen.exe") || EndsWith(path, length, "\\mirrowenctl.exe");
}

void Attach() {
  if (!InOurPrograms()) return;
  blockMap = OpenFileMappingA(FILE_MAP_WRITE, FALSE, e2e::kSendRefusalBlock);
  if (!blockMap) return;
  block = static_cast<e2e::SendRefusalBlock*>(MapViewOfFile(blockMap, FILE_MAP_WRITE, 0, 0, sizeof *block));
  HMODULE user = GetModuleHandleA("user32.dll");
  real = user ? reinterpret_cast<SendTimeout>(reinterpret_cast<void*>(GetProcAddress(user, "SendMessageTimeoutA")))
              : nullptr;
  slot = real ? e2e::FindImportSlot("user32.dll", reinterpret_cast<ULONG_PTR>(real)) : nullptr;
  if (!block || !slot) return;
  e2e::SetImportSlot(slot, reinterpret_cast<ULONG_PTR>(&Refusing));
  InterlockedIncrement(reinterpret_cast<volatile LONG*>(&block->patched));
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

extern "C" __declspec(dllexport) LRESULT CALLBACK SendRefusalHook(int code, WPARAM wParam, LPARAM lParam) {
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
