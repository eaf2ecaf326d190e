#pragma once
// A push button; a click, by mouse, keyboard or code, runs OnClick.
#include "forms/Control.h"

namespace forms {

class TButton : public TControl {
 public:
  using TControl::TControl;
  static constexpr ComponentKind kKind = ComponentKind::Button;
  // Ends the owner's modal show with this result when clicked; 0 for none.
  int ModalResult = 0;
  // While the button has the focus, Enter clicks a default button and Escape a cancel button.
  void SetDefault();
  void SetCancel();
  void Click() override;
  void Notify(WORD code) override;

 protected:
  const char* WindowClass() const override { return "BUTTON"; }
  DWORD Style() const override { return BS_PUSHBUTTON; }
  // Only a button that answers Enter or Escape needs its keys: the main window's eight do not.
  bool Subclassed() const override { return default_ || cancel_; }
  LRESULT ControlProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool default_ = false;
  bool cancel_ = false;
};

}  // namespace forms
