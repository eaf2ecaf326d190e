#pragma once
// A top-level window built from a component table. Its window class is named after the form's
// class, its window procedure is a trampoline into WndProc, the inherited dispatch.
#include <windows.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "forms/ComponentTable.h"
#include "forms/Control.h"
#include "forms/Exception.h"
#include "forms/Object.h"
#include "win32/Gdi.h"

namespace forms {

class TTimer;

// Both borders are fixed with a system menu; a dialog's is the modal frame, and its system menu
// offers only Move and Close.
enum class BorderStyle { Single, Dialog };

// The form's own properties.
struct FormDesign {
  const char* ClassName;
  const char* Caption;
  int Left, Top;                  // screen position
  int ClientWidth, ClientHeight;  // pixels at 96 DPI
  FontDesign Font;
  BorderStyle Border;
  bool MinimizeBox;
};

inline constexpr int mrNone = 0;
inline constexpr int mrCancel = 2;

class TForm : public TComponent {
 public:
  explicit TForm(const FormDesign& design);
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;
  ~TForm() override;

  // The window, created on first use.
  HWND Handle();
  HWND HandleIfCreated() const { return handle_; }
  // Creates the window and the components, then runs OnCreate.
  void HandleNeeded();
  void DestroyHandle();

  // Makes the window visible and brings it to the front.
  void Show();
  // Brings the shown window to the front and makes it the foreground window.
  void BringToFront();
  void Hide();
  bool Visible() const;
  // The main form ends the application; a modal form ends its modal show; others hide.
  void Close();
  // Shows the form with every other window of the program disabled, running a message loop
  // (with the application's hook) until the form is closed; gives the modal result.
  int ShowModal();
  // Whether a modal show of the form runs.
  bool Modal() const { return modal_; }
  int ModalResult = mrNone;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnActivate;

  TControl* FindComponent(const std::string& name) const;
  // The component of that name, which must be of class T; a missing one or one of another kind
  // is a fault of the form's table.
  template <class T>
  T* Component(const char* name) const {
    TControl* control = FindComponent(name);
    if (!control) throw Exception(std::string("No component ") + name);
    if (control->Kind() != T::kKind) throw Exception(std::string("The component ") + name + " is of another kind");
    return static_cast<T*>(control);
  }

  // A Tab key press within the form: plain Tab and Shift+Tab move the focus along the tab order
  // and are used up (true); with Ctrl or Alt held the key goes on to the focused control.
  bool HandleTab();
  // Registers a timer of this form; gives its id.
  UINT_PTR AddTimer(TTimer& timer);
  int Dpi() const { return dpi_; }

 protected:
  // Builds the form's components; called once, with the window just created.
  virtual void Loaded() {}
  // The window is being shown: the controls that wait for it are subclassed. Called on each show.
  virtual void Showing();
  // Creates the rows' components and windows and binds their events to self's handlers.
  template <class F>
  void BuildComponents(F& self, std::span<const ComponentRow<F>> rows);
  // The inherited dispatch: controls' notifications, timers, close, activation, minimize.
  virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK Trampoline(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  TControl& AddComponent(const ComponentDesign& design);
  void CreateComponentWindows(std::size_t first);
  HFONT FontFor(const FontDesign& design);
  TControl* ControlOf(HWND window) const;
  void FocusFirst();
  void RestoreFocus();

  const FormDesign& design_;
  HWND handle_ = nullptr;
  int dpi_ = 96;
  bool modal_ = false;
  bool creating_ = false;
  HWND lastFocus_ = nullptr;
  std::vector<std::unique_ptr<TControl>> components_;
  std::vector<TControl*> tabOrder_;
  std::vector<TTimer*> timers_;
  struct CachedFont {
    FontDesign Design;
    win32::GdiObject<HFONT> Font;
  };
  std::vector<CachedFont> fonts_;
};

template <class F>
void TForm::BuildComponents(F& self, std::span<const ComponentRow<F>> rows) {
  const std::size_t first = components_.size();
  for (const ComponentRow<F>& row : rows) {
    TControl& control = AddComponent(row.Design);
    if (auto click = row.OnClick) control.OnClick = [&self, click](TObject* sender) { (self.*click)(sender); };
    if (auto keyDown = row.OnKeyDown)
      control.OnKeyDown = [&self, keyDown](TObject* sender, std::uint16_t& key, TShiftState shift) {
        (self.*keyDown)(sender, key, shift);
      };
  }
  CreateComponentWindows(first);
}

}  // namespace forms
