#include "forms/Application.h"

#include <commctrl.h>

#include "win32/StartupStamps.h"
#include "win32/SystemFunction.h"

namespace forms {

TApplication Application;

void TApplication::Initialize() {
  // comctl32 before 4.70 (the first Windows 95 and NT 4) lacks InitCommonControlsEx: there
  // InitCommonControls, which every comctl32 exports, registers the same classes. Its static import
  // keeps comctl32 loaded.
  const auto initEx =
      win32::SystemFunction<BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*)>("comctl32.dll", "InitCommonControlsEx");
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  if (!initEx || !initEx(&controls)) InitCommonControls();
  STARTUP_STAMP("commctrl");
  HINSTANCE instance = GetModuleHandleA(nullptr);
  Icon = LoadIconA(instance, "MAINICON");
  if (!Icon) Icon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  STARTUP_STAMP("icon");
  // The image drawn for the small size, not the large one shrunk; kept for the process's life.
  SmallIcon = static_cast<HICON>(LoadImageA(instance, "MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                            GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  if (!SmallIcon) SmallIcon = Icon;
  STARTUP_STAMP("smallicon");
}

void TApplication::Run() {
  if (MainForm && ShowMainForm) MainForm->Show();
  MSG msg;
  while (!terminated_) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got <= 0) break;
    HandleMessage(msg);
  }
  DestroyForms();
}

// In reverse order of creation; each form's OnDestroy runs with its controls alive.
void TApplication::DestroyForms() {
  for (auto form = forms_.rbegin(); form != forms_.rend(); ++form) Guard([&] { (*form)->DestroyHandle(); });
}

void TApplication::ModalLoop(TForm& form) {
  MSG msg;
  while (form.ModalResult == mrNone && form.HandleIfCreated()) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // The application is ending: leave the quit for the outer loop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      form.ModalResult = mrCancel;
      break;
    }
    HandleMessage(msg);
  }
}

namespace {

// GetAncestor(GA_ROOT) without it: Windows 95 and NT 4 do not have it.
HWND TopLevelOf(HWND window) {
  while (window && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) window = GetParent(window);
  return window;
}

}  // namespace

void TApplication::HandleMessage(MSG& msg) {
  bool handled = false;
  if (OnMessage) Guard([&] { OnMessage(msg, handled); });
  if (handled) return;
  // Only Tab moves the focus: other messages skip the look-up of their window's form.
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && msg.hwnd)
    if (HWND root = TopLevelOf(msg.hwnd))
      for (const auto& form : forms_)
        if (form->HandleIfCreated() == root && form->HandleTab()) return;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

void TApplication::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  PostQuitMessage(0);
}

void TApplication::EndSession() {
  Terminate();
  DestroyForms();
}

void TApplication::Minimized() {
  if (OnMinimize) OnMinimize(nullptr);
}

void TApplication::Restore() {
  if (!MainForm) return;
  HWND window = MainForm->HandleIfCreated();
  if (window && IsIconic(window)) ShowWindow(window, SW_RESTORE);
}

void TApplication::ShowException(const std::exception& error) {
  MessageBoxA(GetActiveWindow(), error.what(), Title.c_str(), MB_ICONERROR | MB_OK);
}

}  // namespace forms
