#include "forms/Button.h"

#include "forms/Form.h"

namespace forms {

void TButton::Click() {
  if (ModalResult != 0) Owner().ModalResult = ModalResult;
  TControl::Click();
}

void TButton::Notify(WORD code) {
  if (code == BN_CLICKED) Click();
}

}  // namespace forms
