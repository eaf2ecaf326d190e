// The floor for the status poll: the same player lookup, the same eight queries and the same
// window-text read on the same 200 ms timer, and nothing else: no controls, no labels. The timer
// belongs to a hidden top-level window, as Mirrowen's does: under Wine a thread with a window
// talks to the X server while it waits, and a windowless floor would not pay for that.
#include <windows.h>

#include <string>

#include "player/PlayerProtocol.h"

namespace {

using namespace mirrowen;

constexpr UINT kTickMs = 200;
constexpr UINT kQueryTimeoutMs = 100;  // as Mirrowen's player link

LRESULT Ask(HWND player, WPARAM argument, std::int32_t queryId) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(player, kPlayerQueryMessage, argument, static_cast<LPARAM>(queryId),
                      SMTO_ABORTIFHUNG | SMTO_BLOCK, kQueryTimeoutMs, &result);
  return static_cast<LRESULT>(result);
}

// One playing tick's worth of work, in the order Mirrowen asks.
void Tick() {
  HWND player = FindWindowA(kPlayerWindowClass, nullptr);
  if (player == nullptr) return;
  volatile LRESULT sink = Ask(player, 0, PQ_STATUS);
  sink = Ask(player, 0, PQ_INFO);
  sink = Ask(player, 1, PQ_INFO);
  sink = Ask(player, 2, PQ_INFO);
  sink = Ask(player, 1, PQ_TIME);
  sink = Ask(player, 0, PQ_TIME);
  const int length = GetWindowTextLengthW(player);
  std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
  GetWindowTextW(player, text.data(), static_cast<int>(text.size()));
  sink = Ask(player, 0, PQ_LISTLENGTH);
  sink = Ask(player, 0, PQ_LISTPOS);
  (void)sink;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "MirrowenBenchPollFloor";
  if (!RegisterClassA(&windowClass)) return 1;
  HWND window = CreateWindowExA(0, windowClass.lpszClassName, "Poll floor", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  SetTimer(window, 1, kTickMs, nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER) Tick();
    DispatchMessageA(&msg);
  }
  return 0;
}
