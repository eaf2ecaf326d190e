#pragma once
// Watches for a full-screen program in the foreground while "Suspend while a full-screen program
// runs" is on: at each change of the foreground window (a WinEvent hook) and once a second, for a
// window that goes full screen in place. Off, it holds no hook and no timer.
#include <windows.h>

#include <functional>

#include "forms/Form.h"
#include "forms/Timer.h"
#include "hotkeys/HotKeySuspension.h"

namespace mirrowen {

inline constexpr UINT kFullScreenCheckMs = 1000;

class FullScreenWatch {
 public:
  // seen gets the verdict of every check.
  FullScreenWatch(forms::TForm& owner, std::function<void(bool)> seen);
  FullScreenWatch(const FullScreenWatch&) = delete;
  FullScreenWatch& operator=(const FullScreenWatch&) = delete;
  ~FullScreenWatch();

  // Starts watching and checks at once.
  void Start();
  void Stop();

 private:
  static void CALLBACK ForegroundChanged(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child,
                                         DWORD thread, DWORD time);
  void Check();
  ForegroundView View() const;

  forms::TTimer timer_;
  std::function<void(bool)> seen_;
  HWINEVENTHOOK hook_ = nullptr;
};

}  // namespace mirrowen
