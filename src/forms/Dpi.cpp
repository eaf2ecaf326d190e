#include "forms/Dpi.h"

#include <windows.h>

namespace forms {

int SystemDpi() {
  static const int dpi = [] {
    HDC screen = GetDC(nullptr);
    int value = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return value > 0 ? value : 96;
  }();
  return dpi;
}

int ScaleToDpi(int value, int dpi) { return MulDiv(value, dpi, 96); }

}  // namespace forms
