// The floor for the status poll: the same player look-up, the same eight queries and the same
// window-text read on the same 200 ms timer (the core's status poll), written into the same five
// status labels as Mirrowen's, with their fonts, styles and manifest, so that a changed text
// costs here what it costs there; nothing else: no other controls, no tray icon, no hot keys.
// With --queries-only it makes no labels and sets none: the floor of mirrowenctl's follower,
// which writes its lines instead.
// The timer belongs to a hidden top-level window, as Mirrowen's does: under Wine a thread with a
// window talks to the X server while it waits, and a windowless floor would not pay for that.
#include <windows.h>
#include <commctrl.h>

#include <cstring>

#include "floors/FloorLabel.h"
#include "player/Win32PlayerLink.h"
#include "status/StatusPoll.h"
#include "ui/StatusGlyph.h"

namespace {

using namespace mirrowen;

constexpr UINT_PTR kTimerId = 1;
constexpr UINT kTickMs = 200;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabelStyle = kChild | SS_NOPREFIX | SS_LEFTNOWORDWRAP;

struct Floor : StatusView {
  bench::Label labels[5];  // by StatusLabel
  bool withLabels = true;
  Win32PlayerLink link;
  bench::Label& Of(StatusLabel label) { return labels[static_cast<int>(label)]; }
  void SetLabel(StatusLabel label, const std::string& text) override {
    if (withLabels) Of(label).Set(text);
  }
};

Floor g_floor;
int g_dpi = 96;

HFONT MakeFont(const char* face, int height, bool bold) {
  return CreateFontA(MulDiv(height, g_dpi, 96), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face);
}

// One status label, placed as Mirrowen places it (96 DPI pixels), its first text as designed.
void MakeLabel(HWND parent, StatusLabel which, const char* text, DWORD style, RECT place, HFONT font,
               bool unicode = false) {
  bench::Label& label = g_floor.Of(which);
  const int left = MulDiv(place.left, g_dpi, 96), top = MulDiv(place.top, g_dpi, 96);
  const int width = MulDiv(place.right, g_dpi, 96), height = MulDiv(place.bottom, g_dpi, 96);
  if (unicode) {
    const std::u16string wide = Utf8ToUtf16(text);
    label.window = CreateWindowExW(0, L"STATIC", reinterpret_cast<const wchar_t*>(wide.c_str()), style, left, top,
                                   width, height, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
  } else {
    label.window = CreateWindowExA(0, "STATIC", text, style, left, top, width, height, parent, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
  }
  SendMessageA(label.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  label.font = font;
  label.unicode = unicode;
  label.text = text;
}

void MakeLabels(HWND parent) {
  HDC screen = GetDC(nullptr);
  g_dpi = GetDeviceCaps(screen, LOGPIXELSY);
  HFONT glyphFont = MakeFont("Webdings", -21, false);
  const bool fontDrawsGlyphs = FontDrawsGlyphs(screen, glyphFont, "Webdings", kGlyphCharacters);
  ReleaseDC(nullptr, screen);
  MakeLabel(parent, StatusLabel::Glyph, "4", fontDrawsGlyphs ? kLabelStyle : (kChild | SS_NOPREFIX | SS_OWNERDRAW),
            {8, 16, 21, 24}, glyphFont);
  g_floor.Of(StatusLabel::Glyph).ownerDrawn = !fontDrawsGlyphs;
  MakeLabel(parent, StatusLabel::Time, "00:00", kLabelStyle | SS_NOTIFY, {32, 16, 51, 24},
            MakeFont("MS Sans Serif", -21, true));
  MakeLabel(parent, StatusLabel::Title, "__________________________________",
            kChild | SS_NOPREFIX | SS_LEFT | SS_ENDELLIPSIS, {96, 20, 196, 13}, MakeFont("MS Shell Dlg 2", -11, false),
            true);
  g_floor.Of(StatusLabel::Title).autoSize = false;
  MakeLabel(parent, StatusLabel::Stream, "____________", kLabelStyle, {16, 40, 72, 13},
            MakeFont("MS Sans Serif", -11, false));
  MakeLabel(parent, StatusLabel::Playlist, "0 / 0", kLabelStyle, {200, 40, 29, 13},
            MakeFont("MS Sans Serif", -11, true));
}

LRESULT CALLBACK FloorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam != kTimerId) break;
      PollStatus(g_floor.link, g_floor, 0);
      return 0;
    case WM_DRAWITEM:
      if (bench::DrawGlyphLabel(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), g_floor.Of(StatusLabel::Glyph)))
        return TRUE;
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  g_floor.withLabels = std::strstr(commandLine, "--queries-only") == nullptr;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = FloorProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = "MirrowenBenchPollFloor";
  if (!RegisterClassA(&windowClass)) return 1;
  HWND window = CreateWindowExA(0, windowClass.lpszClassName, "Poll floor", WS_OVERLAPPEDWINDOW, 0, 0, 320, 120,
                                nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  if (g_floor.withLabels) MakeLabels(window);
  SetTimer(window, kTimerId, kTickMs, nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}
