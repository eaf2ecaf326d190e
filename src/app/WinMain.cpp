#include <windows.h>

#include "forms/Application.h"
#include "ui/AboutKerv.h"
#include "ui/TForm1.h"

namespace {

constexpr const char* kInstanceMutex = "Quillmere";
constexpr DWORD kAlreadyExists = 183;

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  using forms::Application;
  using mirrowen::AboutKerv;
  using mirrowen::Form1;

  // Never closed: the mutex marks this copy until the process ends.
  CreateMutexA(nullptr, TRUE, kInstanceMutex);
  if (GetLastError() == kAlreadyExists) {
    SendMessageA(FindWindowA("TForm1", nullptr), mirrowen::WM_RESTOREAPP, 0, 0);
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
