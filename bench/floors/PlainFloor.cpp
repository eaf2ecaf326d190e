// The floor for start-up and memory: Mirrowen's visible work written straight on the Win32 API,
// with nothing from our form layer (src/forms). The same two windows with the same classes,
// styles, places and fonts (src/ui/MainFormLayout.h, src/ui/AboutKerv.cpp), the same icon, logo
// and manifest, the same tray icon, the settings applied and the hot keys registered through
// the same core (settings/, hotkeys/), and the same 200 ms status poll (status/StatusPoll) into the
// same labels, auto-sized as Mirrowen's are. The driver checks that both programs show the same
// windows. Left out, since the bench never uses them: key capture in the fields, clicks on the
// check boxes, the tray menu, Tab moves and the modal about box.
//
// With --hotkey KEY,COMMAND the settings read are replaced by one slot, the one whose button
// sends COMMAND, on Ctrl+Alt+KEY, so that the floor can run beside Mirrowen.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

#include "BenchShared.h"
#include "app/Version.h"
#include "floors/FloorLabel.h"
#include "floors/FloorOptions.h"
#include "hotkeys/HotKeyCapture.h"
#include "player/PlayerProtocol.h"
#include "player/Win32PlayerLink.h"
#include "settings/SettingsApply.h"
#include "settings/SettingsRegistry.h"
#include "text/Utf.h"
#include "ui/StatusGlyph.h"
#include "status/StatusPoll.h"
#include "status/StatusText.h"
#include "win32/StartupStamps.h"

namespace {

using namespace mirrowen;
using bench::Label;

constexpr UINT kTrayMessage = WM_APP + 104;
constexpr UINT kTrayId = 1008;
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kTickMs = 200;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabelStyle = kChild | SS_NOPREFIX | SS_LEFTNOWORDWRAP;
constexpr DWORD kButtonStyle = kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kEditStyle = kChild | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL | ES_READONLY;
constexpr DWORD kCheckStyle = kChild | WS_TABSTOP | BS_CHECKBOX;

int g_dpi = 96;
// MAINICON's image for the small size: the caption's and the tray's, as Mirrowen shows them.
HICON g_smallIcon = nullptr;
int Scaled(int value) { return MulDiv(value, g_dpi, 96); }

// Pixels at 96 DPI, as the layout tables give them: a child's place in its parent's client area,
// or a top-level window's screen position and client size.
struct Place {
  int left, top, width, height;
};

HFONT MakeFont(const char* face, int height, bool bold) {
  return CreateFontA(Scaled(height), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

HWND Child(HWND parent, const char* windowClass, const char* text, DWORD style, DWORD exStyle, Place place,
           HFONT font) {
  HWND window = nullptr;
  STARTUP_TIMED("ansi", window = CreateWindowExA(exStyle, windowClass, text, style, Scaled(place.left),
                                                 Scaled(place.top), Scaled(place.width), Scaled(place.height),
                                                 parent, nullptr, GetModuleHandleA(nullptr), nullptr));
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return window;
}

// A static control of a Unicode window, its text given in UTF-8: a title in any script shows whole.
HWND UnicodeChild(HWND parent, const char* text, DWORD style, Place place, HFONT font) {
  const std::u16string wide = mirrowen::Utf8ToUtf16(text);
  HWND window = nullptr;
  STARTUP_TIMED("wide", window = CreateWindowExW(0, L"STATIC", reinterpret_cast<const wchar_t*>(wide.c_str()), style,
                                                 Scaled(place.left), Scaled(place.top), Scaled(place.width),
                                                 Scaled(place.height), parent, nullptr, GetModuleHandleA(nullptr),
                                                 nullptr));
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return window;
}

// A top-level window of a class of its own, sized for its client area.
HWND TopWindow(const char* windowClass, WNDPROC procedure, HICON icon, DWORD style, DWORD exStyle, Place place,
               HWND owner) {
  WNDCLASSEXA registration{};
  registration.cbSize = sizeof registration;
  registration.style = CS_DBLCLKS;
  registration.lpfnWndProc = procedure;
  registration.hInstance = GetModuleHandleA(nullptr);
  registration.hIcon = icon;
  registration.hIconSm = g_smallIcon;
  registration.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  registration.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  registration.lpszClassName = windowClass;
  if (!RegisterClassExA(&registration)) return nullptr;
  RECT frame{0, 0, Scaled(place.width), Scaled(place.height)};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  HWND window = CreateWindowExA(exStyle, windowClass, "Mirrowen", style, place.left, place.top,
                                frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                                registration.hInstance, nullptr);
  if (window != nullptr) {
    SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(g_smallIcon));
  }
  return window;
}

// A check box as the hot-key rules see it: a change of state runs its click, which registers
// or releases its slot's combination.
class Box : public HotKeyCheckBox {
 public:
  HWND window = nullptr;
  int id = 0;
  bool Checked() const override { return checked_; }
  void SetChecked(bool checked) override;
  void SetCaption(const std::string& caption) override { SetWindowTextA(window, caption.c_str()); }

 private:
  bool checked_ = false;
};

class Field : public HotKeyField {
 public:
  HWND window = nullptr;
  void SetText(const std::string& text) override { SetWindowTextA(window, text.c_str()); }
};

class HotKeys : public HotKeyService {
 public:
  HWND window = nullptr;
  bool Register(int id, std::uint32_t modifiers, std::uint16_t key) override {
    return RegisterHotKey(window, id, modifiers, key) != FALSE;
  }
  void Unregister(int id) override { UnregisterHotKey(window, id); }
};

struct Floor : StatusView {
  HWND main = nullptr;
  HWND about = nullptr;
  HWND bevel = nullptr;
  HWND player = nullptr;
  Label labels[5];  // by StatusLabel
  HWND edits[8] = {};
  HWND buttons[8] = {};
  Box boxes[8];
  Field fields[8];
  HotKeyTable hotKeys{};
  HotKeys service;
  int timeMode = 0;
  Win32PlayerLink link;

  Label& Of(StatusLabel label) { return labels[static_cast<int>(label)]; }
  void SetLabel(StatusLabel label, const std::string& text) override { Of(label).Set(text); }
};

Floor g_floor;

void Box::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  SendMessageA(window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  ToggleHotKey(g_floor.hotKeys, g_floor.service, id, *this);
}

constexpr std::uint32_t kButtonCommands[8] = {PC_PREVIOUS, PC_PLAY, PC_PAUSE, PC_STOP,
                                              PC_NEXT,     PC_OPENFILES, PC_VOLUMEUP, PC_VOLUMEDOWN};

// As Mirrowen does: to the player that runs now.
void SendCommand(std::uint32_t command) {
  g_floor.player = reinterpret_cast<HWND>(CommandTarget(g_floor.link, reinterpret_cast<PlayerWindow>(g_floor.player)));
  SendPlayerCommand(g_floor.link, reinterpret_cast<PlayerWindow>(g_floor.player), command);
}

// The read-only fields keep the window colour; the status glyph may draw itself.
LRESULT CommonMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
      for (HWND edit : g_floor.edits) {
        if (edit == reinterpret_cast<HWND>(lParam)) {
          const auto dc = reinterpret_cast<HDC>(wParam);
          SetBkColor(dc, GetSysColor(COLOR_WINDOW));
          SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
          return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
      }
      break;
    case WM_DRAWITEM:
      if (bench::DrawGlyphLabel(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), g_floor.Of(StatusLabel::Glyph)))
        return TRUE;
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam != kTimerId) break;
      g_floor.player = reinterpret_cast<HWND>(PollStatus(g_floor.link, g_floor, g_floor.timeMode));
      return 0;
    case WM_HOTKEY:
      if (wParam >= 1 && wParam <= kHotKeyCount)
        SendCommand(kButtonCommands[wParam - 1]);
      return 0;
    case WM_COMMAND: {
      const auto from = reinterpret_cast<HWND>(lParam);
      if (from == g_floor.Of(StatusLabel::Time).window && HIWORD(wParam) == STN_CLICKED)
        g_floor.timeMode = g_floor.timeMode != 0 ? 0 : 1;
      for (int i = 0; i < 8; ++i)
        if (from == g_floor.buttons[i] && HIWORD(wParam) == BN_CLICKED)
          SendCommand(kButtonCommands[i]);
      return 0;
    }
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return CommonMessage(window, message, wParam, lParam);
}

// The button class keeps its children's notifications to itself: a group box passes them on.
WNDPROC g_groupBoxProc = nullptr;
LRESULT CALLBACK GroupBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      return SendMessageA(g_floor.main, message, wParam, lParam);
    default:
      return CallWindowProcA(g_groupBoxProc, window, message, wParam, lParam);
  }
}

HWND GroupBox(HWND parent, const char* text, Place place, HFONT font) {
  HWND box = Child(parent, "BUTTON", text, kChild | BS_GROUPBOX, WS_EX_CONTROLPARENT, place, font);
  STARTUP_TIMED("subclass", g_groupBoxProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
                                 box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&GroupBoxProc))));
  return box;
}

// The raised bevel: a light line outside, a shadow line inside.
void Outline(HDC dc, int left, int top, int right, int bottom, int colorIndex) {
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(colorIndex));
  HGDIOBJ old = SelectObject(dc, pen);
  const POINT points[] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}, {left, bottom}};
  Polyline(dc, points, 5);
  SelectObject(dc, old);
  DeleteObject(pen);
}

LRESULT CALLBACK AboutProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (item->hwndItem == g_floor.bevel) {
      const RECT& r = item->rcItem;
      Outline(item->hDC, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, COLOR_BTNSHADOW);
      Outline(item->hDC, r.left, r.top, r.right - 2, r.bottom - 2, COLOR_BTNHIGHLIGHT);
      return TRUE;
    }
  }
  if (message == WM_CLOSE) {
    ShowWindow(window, SW_HIDE);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// The logo with its bottom-left colour turned into the button face, as a 24-bit copy.
HBITMAP TransparentLogo() {
  auto* bitmap = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), "LOGO", IMAGE_BITMAP, 0, 0, 0));
  BITMAP info{};
  if (bitmap == nullptr || !GetObjectA(bitmap, sizeof info, &info)) return bitmap;
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = info.bmWidth;
  format.bmiHeader.biHeight = -info.bmHeight;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  std::vector<RGBQUAD> pixels(static_cast<std::size_t>(info.bmWidth) * static_cast<std::size_t>(info.bmHeight));
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, bitmap, 0, static_cast<UINT>(info.bmHeight), pixels.data(), &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  DeleteObject(bitmap);
  const RGBQUAD key = pixels[pixels.size() - static_cast<std::size_t>(info.bmWidth)];
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  format.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP copy = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (copy == nullptr) return nullptr;
  const std::size_t stride = (static_cast<std::size_t>(info.bmWidth) * 3 + 3) & ~std::size_t{3};
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const RGBQUAD p = pixels[i];
    const bool isKey = p.rgbBlue == key.rgbBlue && p.rgbGreen == key.rgbGreen && p.rgbRed == key.rgbRed;
    const std::size_t row = i / static_cast<std::size_t>(info.bmWidth);
    BYTE* at = static_cast<BYTE*>(bits) + row * stride + (i % static_cast<std::size_t>(info.bmWidth)) * 3;
    at[0] = isKey ? GetBValue(face) : p.rgbBlue;
    at[1] = isKey ? GetGValue(face) : p.rgbGreen;
    at[2] = isKey ? GetRValue(face) : p.rgbRed;
  }
  GdiFlush();
  return copy;
}

bool CreateMainWindow(HICON icon, HFONT font) {
  HWND main = TopWindow("MirrowenBenchPlainMain", MainProc, icon, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU |
                        WS_MINIMIZEBOX, WS_EX_CONTROLPARENT, {333, 139, 312, 353}, nullptr);
  STARTUP_STAMP("window");
  if (main == nullptr) return false;
  g_floor.main = main;
  g_floor.service.window = main;
  HFONT glyphFont = MakeFont("Webdings", -21, false);
  HFONT timeFont = MakeFont("MS Sans Serif", -21, true);
  HFONT boldFont = MakeFont("MS Sans Serif", -11, true);
  // Text from outside is drawn in the TrueType face that other scripts are linked to.
  HFONT anyScriptFont = MakeFont("MS Shell Dlg 2", -11, false);

  HDC screen = GetDC(nullptr);
  const bool fontDrawsGlyphs = FontDrawsGlyphs(screen, glyphFont, "Webdings", kGlyphCharacters);
  ReleaseDC(nullptr, screen);

  STARTUP_STAMP("glyph");
  HWND status = GroupBox(main, "Winamp status", {8, 8, 297, 57}, font);
  auto label = [&](StatusLabel which, const char* text, DWORD style, Place place, HFONT labelFont,
                   bool unicode = false) {
    Label& made = g_floor.Of(which);
    made.window = unicode ? UnicodeChild(status, text, style, place, labelFont)
                          : Child(status, "STATIC", text, style, 0, place, labelFont);
    made.unicode = unicode;
    made.font = labelFont;
    made.text = text;
  };
  label(StatusLabel::Glyph, "4",
        fontDrawsGlyphs ? kLabelStyle : (kChild | SS_NOPREFIX | SS_OWNERDRAW), {8, 16, 21, 24}, glyphFont);
  g_floor.Of(StatusLabel::Glyph).ownerDrawn = !fontDrawsGlyphs;
  label(StatusLabel::Time, "00:00", kLabelStyle | SS_NOTIFY, {32, 16, 51, 24}, timeFont);
  label(StatusLabel::Title, "__________________________________", kChild | SS_NOPREFIX | SS_LEFT | SS_ENDELLIPSIS,
        {96, 20, 196, 13}, anyScriptFont, true);
  g_floor.Of(StatusLabel::Title).autoSize = false;
  label(StatusLabel::Stream, "____________", kLabelStyle, {16, 40, 72, 13}, font);
  Child(status, "STATIC", "Track:", kLabelStyle, 0, {160, 40, 31, 13}, font);
  label(StatusLabel::Playlist, "0 / 0", kLabelStyle, {200, 40, 29, 13}, boldFont);

  // Six action rows on the window, then the two volume rows in their group.
  static const char* const kCaptions[8] = {"Previous", "Play", "Pause", "Stop", "Next", "Open File(s)", "Up", "Down"};
  HWND volume = nullptr;
  for (int i = 0; i < 8; ++i) {
    HWND parent = main;
    int left = 16, top = 72 + 32 * i;
    if (i >= 6) {
      if (volume == nullptr) volume = GroupBox(main, "Volume", {8, 264, 297, 81}, font);
      parent = volume;
      left = 8;
      top = 16 + 32 * (i - 6);
    }
    g_floor.buttons[i] = Child(parent, "BUTTON", kCaptions[i], kButtonStyle, 0, {left, top, 65, 25}, font);
    g_floor.edits[i] = Child(parent, "EDIT", "", kEditStyle, WS_EX_CLIENTEDGE, {left + 72, top, 137, 21}, font);
    g_floor.fields[i].window = g_floor.edits[i];
    g_floor.boxes[i].window = Child(parent, "BUTTON", "Disabled", kCheckStyle, 0, {left + 215, top + 8, 72, 17}, font);
    g_floor.boxes[i].id = i + 1;
  }
  STARTUP_STAMP("controls");
  return true;
}

bool CreateAboutWindow(HICON icon, HFONT font) {
  // A dialog of the main window: the modal frame, and a system menu of Move and Close alone.
  HWND about = TopWindow("MirrowenBenchPlainAbout", AboutProc, icon, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                         WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME, {327, 174, 304, 120}, g_floor.main);
  if (about == nullptr) return false;
  g_floor.about = about;
  if (HMENU menu = GetSystemMenu(about, FALSE)) {
    for (UINT command : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) DeleteMenu(menu, command, MF_BYCOMMAND);
  }
  HWND logo = Child(about, "STATIC", "", kChild | SS_BITMAP | SS_REALSIZECONTROL, 0, {224, 16, 65, 45}, font);
  SendMessageA(logo, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(TransparentLogo()));
  g_floor.bevel = Child(about, "STATIC", "", kChild | SS_OWNERDRAW, 0, {8, 8, 289, 57}, font);
  Child(about, "STATIC", "Mirrowen ver. " MIRROWEN_VERSION_TEXT, kLabelStyle, 0, {16, 16, 210, 16},
        MakeFont("MS Sans Serif", -13, true));
  UnicodeChild(about, "\xC2\xA9 2026 Tessaloc. Freeware.", kLabelStyle, {16, 48, 150, 13},
               MakeFont("MS Shell Dlg 2", -11, false));
  Child(about, "STATIC", "LabelSystem", kLabelStyle, 0, {8, 72, 60, 13}, font);
  Child(about, "BUTTON", "OK", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, {8, 88, 145, 25}, font);
  return true;
}

// The record shown in the key fields and check boxes; a ticked box registers its combination.
void ApplyRecord(const SettingsRecord& record) {
  HotKeyBoxes boxes{};
  HotKeyFields fields{};
  for (int id = 1; id <= kHotKeyCount; ++id) {
    boxes[id] = &g_floor.boxes[id - 1];
    fields[id] = &g_floor.fields[id - 1];
  }
  ApplySettings(record, g_floor.hotKeys, boxes, fields);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  STARTUP_STAMP("entry");
  CreateMutexA(nullptr, TRUE, "MirrowenBenchPlainFloor");
  STARTUP_STAMP("mutex");
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  STARTUP_STAMP("commctrl");
  HICON icon = LoadIconA(instance, "MAINICON");
  STARTUP_STAMP("icon");
  g_smallIcon = static_cast<HICON>(LoadImageA(instance, "MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                              GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  STARTUP_STAMP("smallicon");
  HDC screen = GetDC(nullptr);
  g_dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  HFONT font = MakeFont("MS Sans Serif", -11, false);
  STARTUP_STAMP("font");
  if (!CreateMainWindow(icon, font)) return 1;
  RegisterWindowMessageA("TaskbarCreated");
  SetTimer(g_floor.main, kTimerId, kTickMs, nullptr);
  STARTUP_STAMP("timers");

  NOTIFYICONDATAA tray{};
  tray.cbSize = NOTIFYICONDATAA_V1_SIZE;
  tray.hWnd = g_floor.main;
  tray.uID = kTrayId;
  tray.uFlags = NIF_MESSAGE | NIF_ICON;
  tray.uCallbackMessage = kTrayMessage;
  tray.hIcon = g_smallIcon;
  Shell_NotifyIconA(NIM_ADD, &tray);
  STARTUP_STAMP("tray");

  std::optional<SettingsRecord> record = ReadSettingsRecord();
  STARTUP_STAMP("read");
  const bench::FloorHotKey hotKey = bench::ParseFloorHotKey(commandLine);
  if (hotKey.given) {
    SettingsSlots slots{};
    for (int id = 1; id <= kHotKeyCount; ++id)
      if (kButtonCommands[id - 1] == hotKey.command)
        slots[id] = {bench::kHotKeyModifiers, static_cast<std::uint16_t>(hotKey.key), true};
    record = EncodeSettings(slots);
  }
  if (record) ApplyRecord(*record);
  STARTUP_STAMP("settings");
  STARTUP_STAMPS_FLUSH("plain");
  if (!CreateAboutWindow(icon, font)) return 1;

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  Shell_NotifyIconA(NIM_DELETE, &tray);
  return 0;
}
