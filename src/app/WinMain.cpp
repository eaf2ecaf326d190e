#include <windows.h>

#include "forms/Application.h"
#include "ui/AboutKerv.h"
#include "ui/MainFormLayout.h"
#include "ui/TForm1.h"
#include "win32/Foreground.h"
#include "win32/StartupStamps.h"

namespace {

constexpr const char* kInstanceMutex = "Quillmere";
constexpr DWORD kAlreadyExists = 183;
// What a later start gets when the running copy is elevated, or another user's in this session:
// that copy's mutex exists but may not be opened from here. It runs all the same.
constexpr DWORD kAccessDenied = 5;
// A running copy answers at once; one that has not within the time the system gives a window
// before it counts as hung never will, and the later start must end either way.
constexpr UINT kHandOverTimeoutMs = 5000;

// The running copy's main window. Other programs' main windows may have the same class name (it
// is a form framework's default), so the one with our caption comes first.
HWND FindRunningCopy() {
  const forms::FormDesign& design = mirrowen::layout::kMainForm;
  if (HWND window = FindWindowA(design.ClassName, design.Caption)) return window;
  return FindWindowA(design.ClassName, nullptr);
}

// Lets the running copy bring its window to the front, as this start, which the user just made, could.
void AllowToComeToFront(HWND window) {
  DWORD process = 0;
  if (window && GetWindowThreadProcessId(window, &process)) win32::AllowSetForegroundFor(process);
}

void HandOver() {
  HWND running = FindRunningCopy();
  AllowToComeToFront(running);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(running, mirrowen::WM_RESTOREAPP, 0, 0, SMTO_ABORTIFHUNG, kHandOverTimeoutMs, &ignored);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  using forms::Application;
  using mirrowen::AboutKerv;
  using mirrowen::Form1;

  STARTUP_STAMP("entry");
  // Never closed: the mutex marks this copy until the process ends.
  CreateMutexA(nullptr, TRUE, kInstanceMutex);
  const DWORD mutexError = GetLastError();
  STARTUP_STAMP("mutex");
  if (mutexError == kAlreadyExists || mutexError == kAccessDenied) {
    HandOver();
    return 0;
  }
  try {
    Application.Initialize();
    Application.Title = "Mirrowen";
    Application.CreateForm(Form1);
    Application.CreateForm(AboutKerv);
    Application.ShowMainForm = false;
    Application.Run();
  } catch (const forms::Exception& error) {
    Application.ShowException(error);
  }
  return 0;
}
