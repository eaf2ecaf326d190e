// mirrowenctl: the player from the command line. The console shell over the core's rules
// (ctl/Run.h): arguments in, text out, the output file, Ctrl+C and the end of the session.
#include <windows.h>

#include <string>
#include <vector>

#include "app/Version.h"
#include "ctl/ConsoleOutput.h"
#include "ctl/HotKeysCommand.h"
#include "ctl/OutputFile.h"
#include "ctl/Run.h"
#include "ctl/Win32MirrowenWindow.h"
#include "ctl/Win32PlayerDirectory.h"
#include "ctl/Win32SessionDirectory.h"
#include "player/Win32PlayerLink.h"
#include "text/Utf.h"

namespace {

// Set on Ctrl+C, Ctrl+Break or the console closing, and, during a follow, the session ending;
// done is set once the program has left nothing behind, which the handler waits for before the
// system ends it.
HANDLE g_stop = nullptr;
HANDLE g_done = nullptr;

// The system ends a process this long after the close event, and after WM_ENDSESSION returns.
constexpr DWORD kCleanUpMs = 5000;

BOOL WINAPI OnConsoleEvent(DWORD) {
  SetEvent(g_stop);
  WaitForSingleObject(g_done, kCleanUpMs);
  return TRUE;
}

// A console program that loads user32 gets no logoff or shutdown event from the console (Windows
// 7 on): the session's end reaches it only as WM_QUERYENDSESSION and WM_ENDSESSION, sent to its
// top-level windows. A follow owns a hidden one on a thread of its own for that.
LRESULT CALLBACK SessionWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
      if (wParam) {
        SetEvent(g_stop);
        WaitForSingleObject(g_done, kCleanUpMs);
      }
      return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

DWORD WINAPI SessionWindowThread(void*) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = SessionWindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "MirrowenCtlSession";
  RegisterClassExA(&windowClass);
  if (!CreateWindowExA(0, windowClass.lpszClassName, "mirrowenctl", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                       windowClass.hInstance, nullptr)) {
    return 1;
  }
  // The session's end is sent, not posted: GetMessage delivers sent messages itself.
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
  }
  return 0;
}

class ConsoleHost : public mirrowen::ctl::Host {
 public:
  bool Print(const std::string& text) override { return out_.Write(text); }
  void PrintError(const std::string& line) override { err_.Write(mirrowen::ctl::OutputText(line + '\n')); }
  std::optional<mirrowen::ctl::OutputFailure> ReplaceFile(const std::string& path,
                                                          const std::string& content) override {
    return ctl::ReplaceFileWhole(path, content, g_stop);
  }
  // GetTickCount wraps after 49 days; the differences do not.
  std::uint64_t NowMs() override {
    const DWORD tick = GetTickCount();
    now_ += static_cast<DWORD>(tick - lastTick_);
    lastTick_ = tick;
    return now_;
  }
  bool Wait(std::uint64_t ms) override {
    return WaitForSingleObject(g_stop, static_cast<DWORD>(ms)) != WAIT_OBJECT_0;
  }

 private:
  ctl::ConsoleOutput out_{STD_OUTPUT_HANDLE};
  ctl::ConsoleOutput err_{STD_ERROR_HANDLE};
  DWORD lastTick_ = GetTickCount();
  std::uint64_t now_ = 0;
};

int Run(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(mirrowen::Utf16ToUtf8(reinterpret_cast<const char16_t*>(argv[i])));
  ConsoleHost host;
  std::string error;
  const std::optional<mirrowen::ctl::Options> options = mirrowen::ctl::ParseArguments(arguments, error);
  if (!options) {
    host.PrintError("mirrowenctl: " + error);
    return mirrowen::ctl::kExitUsage;
  }
  if (options->action == mirrowen::ctl::Action::HotKeys) {
    ctl::Win32MirrowenWindow running;
    return mirrowen::ctl::RunHotKeys(options->hotKeys, running, host);
  }
  if (options->follow) {
    if (const HANDLE thread = CreateThread(nullptr, 0, SessionWindowThread, nullptr, 0, nullptr)) CloseHandle(thread);
  }
  mirrowen::Win32PlayerLink player;
  ctl::Win32PlayerDirectory directory;
  ctl::Win32SessionDirectory sessions;
  return mirrowen::ctl::RunCtl(*options, player, directory, sessions, host, MIRROWEN_VERSION_TEXT);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // No error box for a missing disk or a fault: a script waits for nobody.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  g_stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  g_done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
  const int status = Run(argc, argv);
  SetEvent(g_done);
  return status;
}
