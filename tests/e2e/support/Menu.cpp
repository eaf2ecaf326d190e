#include "support/Menu.h"

#include "support/Harness.h"
#include "support/MenuProbe.h"

namespace e2e {
namespace {

constexpr UINT kGetMenuHandle = 0x01E1;  // MN_GETHMENU

void PostKey(HWND popup, WORD key) {
  const UINT scan = MapVirtualKeyA(key, MAPVK_VK_TO_VSC);
  PostMessageA(popup, WM_KEYDOWN, key, static_cast<LPARAM>(1 | (scan << 16)));
  PostMessageA(popup, WM_KEYUP, key, static_cast<LPARAM>(1 | (scan << 16) | 0xC0000000u));
}

}  // namespace

HWND FindPopupMenu(DWORD pid) {
  HWND popup = nullptr;
  while ((popup = FindWindowExA(nullptr, popup, "#32768", nullptr)) != nullptr) {
    DWORD owner = 0;
    GetWindowThreadProcessId(popup, &owner);
    if (owner == pid && IsWindowVisible(popup)) return popup;
  }
  return nullptr;
}

HWND WaitForPopupMenu(DWORD pid, DWORD timeoutMs) {
  HWND popup = nullptr;
  WaitUntil([&] { return (popup = FindPopupMenu(pid)) != nullptr; }, timeoutMs);
  return popup;
}

bool WaitPopupMenuClosed(DWORD pid, DWORD timeoutMs) {
  return WaitUntil([&] { return FindPopupMenu(pid) == nullptr; }, timeoutMs);
}

std::optional<std::vector<MenuItem>> ReadPopupMenu(HWND popup) {
  DWORD_PTR menu = 0;
  if (!SendMessageTimeoutA(popup, kGetMenuHandle, 0, 0, SMTO_ABORTIFHUNG, 1000, &menu) || menu == 0) {
    return std::nullopt;
  }
  HMODULE probe = LoadLibraryA(ExePath("e2e_menu_probe.dll").c_str());
  if (probe == nullptr) return std::nullopt;
  auto hookProc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(probe, kMenuProbeHook)));
  HANDLE block = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(MenuProbeResult),
                                    kMenuProbeBlock);
  auto* result = block ? static_cast<MenuProbeResult*>(MapViewOfFile(block, FILE_MAP_ALL_ACCESS, 0, 0, 0)) : nullptr;
  std::optional<std::vector<MenuItem>> items;
  if (hookProc != nullptr && result != nullptr) {
    result->count = -1;
    const DWORD thread = GetWindowThreadProcessId(popup, nullptr);
    if (HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, hookProc, probe, thread)) {
      DWORD_PTR ignored = 0;
      SendMessageTimeoutA(popup, RegisterWindowMessageA(kMenuProbeMessage), menu, 0, SMTO_ABORTIFHUNG, 2000,
                          &ignored);
      UnhookWindowsHookEx(hook);
      if (result->count >= 0) {
        items.emplace();
        for (int i = 0; i < result->count; ++i) {
          items->push_back({result->items[i].text, (result->items[i].state & MFS_DEFAULT) != 0,
                            (result->items[i].state & MFS_CHECKED) != 0});
        }
      }
    }
  }
  if (result != nullptr) UnmapViewOfFile(result);
  if (block != nullptr) CloseHandle(block);
  FreeLibrary(probe);
  return items;
}

void ChoosePopupItem(HWND popup, int index) {
  for (int i = 0; i <= index; ++i) PostKey(popup, VK_DOWN);
  PostKey(popup, VK_RETURN);
}

void DismissPopupMenu(HWND popup) { PostKey(popup, VK_ESCAPE); }

}  // namespace e2e
