// The floor for one `mirrowenctl status`: a console program that finds the player's window, sends
// the one status query with the same bound and prints the word, and nothing else.
#include <windows.h>

#include "player/PlayerProtocol.h"

int main() {
  using namespace mirrowen;
  HWND player = FindWindowA(kPlayerWindowClass, nullptr);
  if (player == nullptr) return 1;
  DWORD_PTR status = 0;
  if (!SendMessageTimeoutA(player, kPlayerQueryMessage, 0, PQ_STATUS, SMTO_ABORTIFHUNG | SMTO_BLOCK, 100, &status))
    return 1;
  const char* word = status == kStatusPlaying ? "Playing\r\n" : status == kStatusPaused ? "Paused\r\n" : "Stopped\r\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), word, static_cast<DWORD>(lstrlenA(word)), &written, nullptr);
  return 0;
}
