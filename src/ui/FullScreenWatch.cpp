#include "ui/FullScreenWatch.h"

#include <cstring>

#include "win32/SystemFunction.h"

namespace mirrowen {

namespace {

// The one watch of the process, for the hook's callback, which carries no context.
FullScreenWatch* g_watch = nullptr;

ScreenRect ToScreenRect(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

// The desktop and the taskbar cover the monitor too, and a window of our own is never the program
// the user plays in.
bool IsShellWindow(HWND window) {
  if (window == GetShellWindow()) return true;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId()) return true;
  char name[32] = {};
  GetClassNameA(window, name, sizeof name);
  for (const char* shell : {"Progman", "WorkerW", "Shell_TrayWnd", "Shell_SecondaryTrayWnd"}) {
    if (std::strcmp(name, shell) == 0) return true;
  }
  return false;
}

// The shell's own word, from Vista on; older systems have no such function.
ShellNotificationState QueryShellState() {
  const auto query = win32::SystemFunction<HRESULT(WINAPI*)(int*)>("shell32.dll", "SHQueryUserNotificationState");
  int state = 0;
  if (!query || FAILED(query(&state))) return ShellNotificationState::Unknown;
  return static_cast<ShellNotificationState>(state);
}

}  // namespace

FullScreenWatch::FullScreenWatch(forms::TForm& owner, std::function<void(bool)> seen)
    : timer_(owner), seen_(std::move(seen)) {
  timer_.SetEnabled(false);
  timer_.SetInterval(kFullScreenCheckMs);
  timer_.OnTimer = [this](forms::TObject*) { Check(); };
}

FullScreenWatch::~FullScreenWatch() { Stop(); }

// Out of context: the events come to this thread through its message loop, and no DLL of ours
// goes into other processes.
void FullScreenWatch::Start() {
  if (!hook_) {
    g_watch = this;
    hook_ = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, &ForegroundChanged, 0, 0,
                            WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
  }
  timer_.SetEnabled(true);
  Check();
}

void FullScreenWatch::Stop() {
  timer_.SetEnabled(false);
  if (hook_) UnhookWinEvent(hook_);
  hook_ = nullptr;
  if (g_watch == this) g_watch = nullptr;
}

void CALLBACK FullScreenWatch::ForegroundChanged(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
  if (g_watch) g_watch->Check();
}

void FullScreenWatch::Check() { seen_(IsFullScreen(View())); }

ForegroundView FullScreenWatch::View() const {
  ForegroundView view;
  view.Shell = QueryShellState();
  HWND window = GetForegroundWindow();
  view.Window = window != nullptr && IsWindowVisible(window) && !IsIconic(window);
  if (!view.Window) return view;
  view.ShellWindow = IsShellWindow(window);
  RECT rect{};
  GetWindowRect(window, &rect);
  view.WindowRect = ToScreenRect(rect);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
    view.MonitorRect = ToScreenRect(monitor.rcMonitor);
  return view;
}

}  // namespace mirrowen
