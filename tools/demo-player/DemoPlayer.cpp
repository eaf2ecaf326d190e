#include <windows.h>

// Bare window of the player's class until the full stand-in lands.
static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "Winamp v1.x";
  RegisterClassA(&windowClass);
  CreateWindowExA(0, "Winamp v1.x", "1. Demo - Winamp", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700, 139, 400, 300,
                  nullptr, nullptr, instance, nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
