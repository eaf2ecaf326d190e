#pragma once
// A windowed component: a child window of a standard class, subclassed so that its events reach us.
#include <windows.h>

#include <string>
#include <utility>

#include "forms/Accessible.h"
#include "forms/ComponentTable.h"
#include "forms/Object.h"

namespace forms {

class TForm;

class TControl : public TComponent {
 public:
  TControl(TForm& owner, const ComponentDesign& design);
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  ~TControl() override = default;

  HWND Handle() const { return handle_; }
  TForm& Owner() const { return owner_; }
  const ComponentDesign& Design() const { return design_; }
  ComponentKind Kind() const { return design_.Kind; }
  int TabOrder() const { return design_.TabOrder; }
  const char* ParentName() const { return design_.Parent; }
  // Takes part in the tab order: a kind that can hold the focus, with a tab number.
  bool TabStop() const;
  // A tab stop that can take the focus now: created, enabled and visible.
  bool CanFocus() const;

  // ANSI, or UTF-8 in a Unicode window (UnicodeWindow).
  const std::string& Caption() const { return caption_; }
  // Sets the window text, only when it differs: an unchanged text causes no redraw.
  virtual void SetCaption(const std::string& text);

  // What a screen reader is told of the control; set before the first request of a reader. Only a
  // subclassed control answers for itself.
  void SetAccessibility(TAccessibility accessibility) { accessibility_ = std::move(accessibility); }
  const TAccessibility& Accessibility() const { return accessibility_; }
  // Tells a listening screen reader that the control's object changed (an EVENT_OBJECT_ value).
  void RaiseAccessibleEvent(DWORD event) const;

  // Runs OnClick, as a mouse click does.
  virtual void Click();

  TNotifyEvent OnClick;
  TKeyEvent OnKeyDown;

  // Creates the window under parent; called once by the owning form.
  void CreateHandle(HWND parent, HFONT font, int dpi);
  // The form's window is being shown: a control that waited for it is subclassed now.
  void FormShowing() {
    if (Subclassed()) Subclass();
  }
  // The window is gone (its parent's destruction took it along): the handle no longer counts.
  void HandleDestroyed() { handle_ = nullptr; }

  // Notifications the form forwards from the control's parent.
  virtual void Notify(WORD code);
  virtual bool DrawItem(const DRAWITEMSTRUCT& item);
  virtual HBRUSH ControlColor(HDC dc);

 protected:
  virtual const char* WindowClass() const = 0;
  virtual DWORD Style() const = 0;
  virtual DWORD ExStyle() const { return 0; }
  // Whether the control's own messages must reach ControlProc: only then is the window subclassed.
  virtual bool Subclassed() const { return false; }
  // Whether the messages it needs (keys, focus) come only while the form is shown: then the
  // window is subclassed on the form's first show, not at its creation.
  virtual bool SubclassedWhenShown() const { return false; }
  // Subclasses the window later, once the control needs its own messages; once is enough.
  void Subclass();
  // A Unicode window whose caption is UTF-8. Not subclassed: that goes through the ANSI calls.
  virtual bool UnicodeWindow() const { return false; }
  // The subclassed window procedure; the default hands everything to the class's own.
  virtual LRESULT ControlProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT CallOriginal(UINT message, WPARAM wParam, LPARAM lParam);
  HFONT Font() const { return font_; }
  // Turns a created static control into an owner-drawn one, so that DrawItem paints it.
  void SetOwnerDrawn();

  const ComponentDesign& design_;

 private:
  static LRESULT CALLBACK Trampoline(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  TForm& owner_;
  HWND handle_ = nullptr;
  HFONT font_ = nullptr;
  WNDPROC original_ = nullptr;
  std::string caption_;
  TAccessibility accessibility_;
};

}  // namespace forms
