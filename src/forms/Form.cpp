#include "forms/Form.h"

#include <algorithm>
#include <cstring>

#include "forms/Application.h"
#include "forms/Bevel.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/Dpi.h"
#include "forms/Edit.h"
#include "forms/Exception.h"
#include "forms/GroupBox.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/ScaledFont.h"
#include "forms/Timer.h"
#include "win32/StartupStamps.h"

namespace forms {

namespace {

// Posted to the main form once it has been minimized, so the minimize event runs after it.
constexpr UINT kAppMinimized = WM_APP + 1;

bool SameFont(const FontDesign& a, const FontDesign& b) {
  const bool sameFace = (a.Face == b.Face) || (a.Face && b.Face && std::strcmp(a.Face, b.Face) == 0);
  return sameFace && a.Height == b.Height && a.Bold == b.Bold;
}

std::unique_ptr<TControl> MakeControl(TForm& owner, const ComponentDesign& design) {
  switch (design.Kind) {
    case ComponentKind::Button: return std::make_unique<TButton>(owner, design);
    case ComponentKind::Edit: return std::make_unique<TEdit>(owner, design);
    case ComponentKind::CheckBox: return std::make_unique<TCheckBox>(owner, design);
    case ComponentKind::Label: return std::make_unique<TLabel>(owner, design);
    case ComponentKind::GroupBox: return std::make_unique<TGroupBox>(owner, design);
    case ComponentKind::Bevel: return std::make_unique<TBevel>(owner, design);
    case ComponentKind::Image: return std::make_unique<TImage>(owner, design);
  }
  throw Exception(std::string("Unknown component kind of ") + design.Name);
}

// The program's other windows, disabled while a modal form is shown.
struct ModalDisabled {
  HWND Except;
  std::vector<HWND> Windows;
};

BOOL CALLBACK CollectEnabled(HWND other, LPARAM context) {
  auto* state = reinterpret_cast<ModalDisabled*>(context);
  if (other != state->Except && IsWindowEnabled(other)) state->Windows.push_back(other);
  return TRUE;
}

}  // namespace

TForm::TForm(const FormDesign& design) : design_(design) { Name = design.ClassName + 1; }

TForm::~TForm() {
  // The derived form is gone by now: its handlers must not run from the destroy.
  OnDestroy = nullptr;
  OnActivate = nullptr;
  DestroyHandle();
}

HWND TForm::Handle() {
  if (!handle_) HandleNeeded();
  return handle_;
}

void TForm::HandleNeeded() {
  if (handle_ || creating_) return;
  creating_ = true;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = &TForm::Trampoline;
  windowClass.hInstance = instance;
  windowClass.hIcon = Application.Icon;
  windowClass.hIconSm = Application.SmallIcon;
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = design_.ClassName;
  if (!RegisterClassExA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    creating_ = false;
    throw Exception(std::string("Cannot register the window class ") + design_.ClassName);
  }

  STARTUP_STAMP("register");
  dpi_ = SystemDpi();
  const bool dialog = design_.Border == BorderStyle::Dialog;
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  if (design_.MinimizeBox) style |= WS_MINIMIZEBOX;
  const DWORD exStyle = WS_EX_CONTROLPARENT | (dialog ? WS_EX_DLGMODALFRAME : 0);
  // The window is sized for its designed client area within whatever frame the border gives.
  RECT frame{0, 0, ScaleToDpi(design_.ClientWidth, dpi_), ScaleToDpi(design_.ClientHeight, dpi_)};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  // The program's other forms are owned by the main form, as its dialogs: they stay above it,
  // and the program has one taskbar entry.
  TForm* mainForm = Application.MainForm;
  HWND owner = mainForm && mainForm != this ? mainForm->Handle() : nullptr;
  HWND window = CreateWindowExA(exStyle, design_.ClassName, design_.Caption, style, design_.Left, design_.Top,
                                frame.right - frame.left, frame.bottom - frame.top, owner, nullptr, instance, this);
  STARTUP_STAMP("window");
  creating_ = false;
  if (!window) throw Exception(std::string("Cannot create the window ") + design_.ClassName);
  SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(Application.Icon));
  SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(Application.SmallIcon));
  if (HMENU menu = dialog ? GetSystemMenu(window, FALSE) : nullptr) {
    for (UINT command : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) DeleteMenu(menu, command, MF_BYCOMMAND);
  }

  STARTUP_STAMP("seticon");
  Loaded();
  for (TTimer* timer : timers_) timer->Update();
  STARTUP_STAMP("timers");
  if (OnCreate) Application.Guard([&] { OnCreate(this); });
}

void TForm::DestroyHandle() {
  if (handle_) DestroyWindow(handle_);
}

void TForm::Show() {
  HWND window = Handle();
  ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
  BringWindowToTop(window);
  // Still active from its time hidden (the tray menu brings it to the front), the window gets no
  // activation that would give its control the focus back.
  if (GetActiveWindow() == window && GetFocus() == window) RestoreFocus();
}

void TForm::BringToFront() {
  if (!handle_) return;
  BringWindowToTop(handle_);
  SetForegroundWindow(handle_);
}

// The focus leaves the controls first: a hidden window that is made active again (the tray menu
// does that) would otherwise pass the user's next keys to the control, a key field above all.
void TForm::Hide() {
  if (!handle_) return;
  HWND focus = GetFocus();
  if (focus && IsChild(handle_, focus)) {
    lastFocus_ = focus;
    SetFocus(handle_);
  }
  ShowWindow(handle_, SW_HIDE);
}

bool TForm::Visible() const { return handle_ && IsWindowVisible(handle_); }

void TForm::Close() {
  if (Application.MainForm == this) {
    Application.Terminate();
  } else if (modal_) {
    if (ModalResult == mrNone) ModalResult = mrCancel;
  } else {
    Hide();
  }
}

int TForm::ShowModal() {
  HWND window = Handle();
  ModalDisabled disabled{window, {}};
  EnumThreadWindows(GetCurrentThreadId(), &CollectEnabled, reinterpret_cast<LPARAM>(&disabled));
  for (HWND other : disabled.Windows) EnableWindow(other, FALSE);

  modal_ = true;
  ModalResult = mrNone;
  Show();
  SetForegroundWindow(window);
  Application.ModalLoop(*this);
  modal_ = false;

  for (HWND other : disabled.Windows)
    if (IsWindow(other)) EnableWindow(other, TRUE);
  Hide();
  return ModalResult;
}

TControl* TForm::FindComponent(const std::string& name) const {
  for (const auto& control : components_)
    if (control->Name == name) return control.get();
  return nullptr;
}

bool TForm::HandleTab() {
  if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
  if (tabOrder_.empty()) return false;
  const bool backwards = GetKeyState(VK_SHIFT) < 0;
  HWND focus = GetFocus();
  const auto count = static_cast<std::ptrdiff_t>(tabOrder_.size());
  std::ptrdiff_t at = -1;
  for (std::ptrdiff_t i = 0; i < count; ++i)
    if (tabOrder_[i]->Handle() == focus) at = i;
  if (at < 0) at = backwards ? 0 : count - 1;
  for (std::ptrdiff_t step = 1; step <= count; ++step) {
    const std::ptrdiff_t next = ((at + (backwards ? -step : step)) % count + count) % count;
    TControl* control = tabOrder_[next];
    if (!control->CanFocus()) continue;
    SetFocus(control->Handle());
    if (control->Kind() == ComponentKind::Edit) SendMessageA(control->Handle(), EM_SETSEL, 0, -1);
    break;
  }
  return true;
}

UINT_PTR TForm::AddTimer(TTimer& timer) {
  timers_.push_back(&timer);
  return timers_.size();
}

TControl& TForm::AddComponent(const ComponentDesign& design) {
  components_.push_back(MakeControl(*this, design));
  return *components_.back();
}

// Windows are created in table order (parents come before their children); the tab order runs
// through each parent's children by their tab numbers, descending into a parent where it sits.
void TForm::CreateComponentWindows(std::size_t first) {
  HWND window = Handle();
  for (std::size_t i = first; i < components_.size(); ++i) {
    TControl& control = *components_[i];
    HWND parent = window;
    if (const char* parentName = control.ParentName()) {
      TControl* parentControl = FindComponent(parentName);
      if (!parentControl || !parentControl->Handle())
        throw Exception(std::string("No parent ") + parentName + " for " + control.Name);
      parent = parentControl->Handle();
    }
    control.CreateHandle(parent, FontFor(control.Design().Font), dpi_);
  }

  auto path = [this](const TControl* control) {
    std::vector<int> orders;
    for (const TControl* at = control; at; at = at->ParentName() ? FindComponent(at->ParentName()) : nullptr)
      orders.insert(orders.begin(), at->TabOrder());
    return orders;
  };
  tabOrder_.clear();
  for (const auto& control : components_)
    if (control->TabStop()) tabOrder_.push_back(control.get());
  std::stable_sort(tabOrder_.begin(), tabOrder_.end(),
                   [&](const TControl* a, const TControl* b) { return path(a) < path(b); });
}

HFONT TForm::FontFor(const FontDesign& wanted) {
  FontDesign design = wanted;
  if (!design.Face) design.Face = design_.Font.Face;
  if (design.Height == 0) design.Height = design_.Font.Height;
  for (const CachedFont& font : fonts_)
    if (SameFont(font.Design, design)) return font.Font.Get();
  win32::GdiObject<HFONT> font(CreateScaledFont(design.Face, design.Height, design.Bold, dpi_));
  if (!font) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  fonts_.push_back({design, std::move(font)});
  return fonts_.back().Font.Get();
}

TControl* TForm::ControlOf(HWND window) const {
  if (!window) return nullptr;
  for (const auto& control : components_)
    if (control->Handle() == window) return control.get();
  return nullptr;
}

// While the window is hidden the form keeps the focus itself; its control gets it when shown.
void TForm::RestoreFocus() {
  if (!IsWindowVisible(handle_))
    SetFocus(handle_);
  else if (lastFocus_ && IsWindow(lastFocus_) && IsChild(handle_, lastFocus_))
    SetFocus(lastFocus_);
  else
    FocusFirst();
}

void TForm::FocusFirst() {
  for (TControl* control : tabOrder_)
    if (control->CanFocus()) {
      SetFocus(control->Handle());
      return;
    }
}

void TForm::Showing() {
  for (const auto& control : components_) control->FormShowing();
}

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_WINDOWPOSCHANGED:
      // Every way of showing a window comes by here, SetWindowPos too (it sends no WM_SHOWWINDOW).
      if (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW) Showing();
      break;
    case WM_COMMAND:
      if (TControl* control = ControlOf(reinterpret_cast<HWND>(lParam))) {
        control->Notify(HIWORD(wParam));
        return 0;
      }
      break;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (TControl* control = ControlOf(item->hwndItem)) return control->DrawItem(*item) ? TRUE : FALSE;
      break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      if (TControl* control = ControlOf(reinterpret_cast<HWND>(lParam)))
        if (HBRUSH brush = control->ControlColor(reinterpret_cast<HDC>(wParam)))
          return reinterpret_cast<LRESULT>(brush);
      break;
    case WM_TIMER:
      if (wParam >= 1 && wParam <= timers_.size()) {
        timers_[wParam - 1]->Tick();
        return 0;
      }
      break;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(handle_, focus)) lastFocus_ = focus;
      } else {
        RestoreFocus();
        if (OnActivate) OnActivate(this);
      }
      return 0;
    case WM_SIZE:
      if (wParam == SIZE_MINIMIZED && Application.MainForm == this) PostMessageA(handle_, kAppMinimized, 0, 0);
      break;
    case kAppMinimized:
      if (IsIconic(handle_)) Application.Minimized();
      return 0;
    case WM_ENDSESSION:
      // The system ends the process once every window has answered: the forms are destroyed
      // now, as they would be after the message loop, so their OnDestroy still runs.
      if (wParam && Application.MainForm == this) Application.EndSession();
      return 0;
    case WM_DESTROY:
      if (OnDestroy) OnDestroy(this);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(handle_, message, wParam, lParam);
}

// Exception barrier: the exception of a handler is shown, and the program goes on.
LRESULT CALLBACK TForm::Trampoline(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TForm* self = nullptr;
  if (message == WM_NCCREATE) {
    self = static_cast<TForm*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    self->handle_ = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<TForm*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  }
  if (!self) return DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    self->handle_ = nullptr;
    self->lastFocus_ = nullptr;
    // The children went first.
    for (const auto& control : self->components_) control->HandleDestroyed();
    return DefWindowProcA(window, message, wParam, lParam);
  }
  LRESULT result = 0;
  Application.Guard([&] { result = self->WndProc(message, wParam, lParam); });
  return result;
}

}  // namespace forms
