#include "forms/Control.h"

#include "forms/Application.h"
#include "forms/Dpi.h"
#include "forms/Form.h"
#include "text/Utf.h"
#include "win32/StartupStamps.h"

namespace forms {

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

bool CanFocusKind(ComponentKind kind) {
  return kind == ComponentKind::Button || kind == ComponentKind::Edit || kind == ComponentKind::CheckBox;
}

}  // namespace

TControl::TControl(TForm& owner, const ComponentDesign& design)
    : design_(design), owner_(owner), caption_(design.Caption ? design.Caption : "") {
  Name = design.Name;
  Tag = design.Tag;
}

bool TControl::TabStop() const { return design_.TabOrder >= 0 && CanFocusKind(design_.Kind); }

bool TControl::CanFocus() const { return TabStop() && handle_ && IsWindowEnabled(handle_) && IsWindowVisible(handle_); }

void TControl::SetCaption(const std::string& text) {
  if (text == caption_) return;
  caption_ = text;
  if (!handle_) return;
  if (UnicodeWindow()) {
    SetWindowTextW(handle_, Wide(mirrowen::Utf8ToUtf16(caption_)));
  } else {
    SetWindowTextA(handle_, caption_.c_str());
  }
  if (accessibility_.TextEvent != 0) RaiseAccessibleEvent(accessibility_.TextEvent);
}

void TControl::RaiseAccessibleEvent(DWORD event) const {
  if (handle_ && !accessibility_.Name.empty()) NotifyWinEvent(event, handle_, OBJID_CLIENT, CHILDID_SELF);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::CreateHandle(HWND parent, HFONT font, int dpi) {
  font_ = font;
  DWORD style = WS_CHILD | WS_VISIBLE | Style();
  if (CanFocusKind(design_.Kind)) style |= WS_TABSTOP;
  const int left = ScaleToDpi(design_.Left, dpi);
  const int top = ScaleToDpi(design_.Top, dpi);
  const int width = ScaleToDpi(design_.Width, dpi);
  const int height = ScaleToDpi(design_.Height, dpi);
  if (UnicodeWindow()) {
    // An ANSI window would take a Unicode text through the code page, losing what it cannot hold.
    if (Subclassed()) throw Exception(std::string("A Unicode window is not subclassed: ") + design_.Name);
    const std::u16string className = mirrowen::Utf8ToUtf16(WindowClass());
    STARTUP_TIMED("wide", handle_ = CreateWindowExW(ExStyle(), Wide(className), Wide(mirrowen::Utf8ToUtf16(caption_)),
                                                    style, left, top, width, height, parent, nullptr,
                                                    GetModuleHandleA(nullptr), nullptr));
  } else {
    STARTUP_TIMED("ansi", handle_ = CreateWindowExA(ExStyle(), WindowClass(), caption_.c_str(), style, left, top,
                                                    width, height, parent, nullptr, GetModuleHandleA(nullptr),
                                                    nullptr));
  }
  if (!handle_) throw Exception(std::string("Cannot create the window of ") + design_.Name);
  // The others' notifications come through the form; their windows need no procedure of ours.
  if (Subclassed() && !SubclassedWhenShown()) STARTUP_TIMED("subclass", Subclass());
  SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

void TControl::Subclass() {
  if (!handle_ || original_) return;
  SetWindowLongPtrA(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  original_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TControl::Trampoline)));
}

void TControl::SetOwnerDrawn() {
  if (!handle_) return;
  auto style = static_cast<DWORD>(GetWindowLongPtrA(handle_, GWL_STYLE));
  style = (style & ~static_cast<DWORD>(SS_TYPEMASK)) | SS_OWNERDRAW;
  SetWindowLongPtrA(handle_, GWL_STYLE, static_cast<LONG_PTR>(style));
  InvalidateRect(handle_, nullptr, TRUE);
}

void TControl::Notify(WORD) {}

bool TControl::DrawItem(const DRAWITEMSTRUCT&) { return false; }

HBRUSH TControl::ControlColor(HDC) { return nullptr; }

LRESULT TControl::ControlProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallOriginal(message, wParam, lParam);
}

LRESULT TControl::CallOriginal(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcA(original_, handle_, message, wParam, lParam);
}

// Exception barrier: a handler's exception is shown and the control goes on working.
LRESULT CALLBACK TControl::Trampoline(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!self) return DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    WNDPROC original = self->original_;
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    self->handle_ = nullptr;
    return CallWindowProcA(original, window, message, wParam, lParam);
  }
  LRESULT result = 0;
  Application.Guard([&] {
    if (message == WM_GETOBJECT) result = AnswerAccessibleObject(window, wParam, lParam, self->accessibility_);
    if (result == 0) result = self->ControlProc(message, wParam, lParam);
  });
  return result;
}

}  // namespace forms
