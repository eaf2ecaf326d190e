// The minimal window program: one hidden window that holds the benchmark's hot key and sends
// the Play command to the player straight from its message loop. It is the floor for hot-key
// latency, start-up and resident memory.
#include <windows.h>

#include "BenchShared.h"
#include "player/PlayerProtocol.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = bench::kKeyFloorClass;
  if (!RegisterClassA(&windowClass)) return 1;
  HWND window = CreateWindowExA(0, bench::kKeyFloorClass, "Key floor", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  if (!RegisterHotKey(window, bench::kHotKeyId, bench::kHotKeyModifiers, bench::kHotKeyKey)) return 2;
  HWND player = nullptr;
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_HOTKEY) {
      // Looked up once, as Mirrowen keeps the handle its last poll found.
      if (player == nullptr) player = FindWindowA(mirrowen::kPlayerWindowClass, nullptr);
      SendMessageA(player, mirrowen::kPlayerCommandMessage, mirrowen::PC_PLAY, 0);
      continue;
    }
    DispatchMessageA(&msg);
  }
  return 0;
}
