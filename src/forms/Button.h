#pragma once
// A push button; a click, by mouse, keyboard or code, runs OnClick.
#include "forms/Control.h"

namespace forms {

class TButton : public TControl {
 public:
  using TControl::TControl;
  // Ends the owner's modal show with this result when clicked; 0 for none.
  int ModalResult = 0;
  void Click() override;
  void Notify(WORD code) override;

 protected:
  const char* WindowClass() const override { return "BUTTON"; }
  DWORD Style() const override { return BS_PUSHBUTTON; }
};

}  // namespace forms
