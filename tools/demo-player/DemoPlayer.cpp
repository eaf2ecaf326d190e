#include <windows.h>

#include "PlayerWindow.h"
#include "RunningPlayer.h"
#include "StartOptions.h"

// The stand-in player for demos and tests: a window of the player's class that a test can script.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  if (const std::optional<int> status = demoplayer::DriveRunningPlayer(GetCommandLineW())) return *status;
  demoplayer::PlayerWindow player(demoplayer::ParseStartOptions(commandLine != nullptr ? commandLine : ""));
  if (!player.Create(instance)) return 1;
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
