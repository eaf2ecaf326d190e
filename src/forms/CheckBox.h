#pragma once
// A check box whose state changes only through SetChecked: a user click and an assignment by
// code both fire OnClick, synchronously and only when the state actually changes.
#include "forms/Control.h"

namespace forms {

class TCheckBox : public TControl {
 public:
  using TControl::TControl;
  static constexpr ComponentKind kKind = ComponentKind::CheckBox;
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  // A click toggles the box.
  void Click() override;
  void Notify(WORD code) override;

 protected:
  const char* WindowClass() const override { return "BUTTON"; }
  DWORD Style() const override { return BS_CHECKBOX; }
  // For WM_GETOBJECT, answered in the control's own procedure.
  bool Subclassed() const override { return true; }

 private:
  bool checked_ = false;
};

}  // namespace forms
