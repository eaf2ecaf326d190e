#include "forms/CheckBox.h"

namespace forms {

void TCheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  if (Handle()) {
    SendMessageA(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
    RaiseAccessibleEvent(EVENT_OBJECT_STATECHANGE);
  }
  TControl::Click();
}

void TCheckBox::Click() { SetChecked(!checked_); }

void TCheckBox::Notify(WORD code) {
  if (code == BN_CLICKED) Click();
}

}  // namespace forms
