#include "forms/Button.h"

#include "forms/Form.h"

namespace forms {

// Drawn with the heavy border of a dialog's default button.
void TButton::SetDefault() {
  default_ = true;
  if (Handle()) SendMessageA(Handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  Subclass();
}

void TButton::SetCancel() {
  cancel_ = true;
  Subclass();
}

void TButton::Click() {
  if (ModalResult != 0) Owner().ModalResult = ModalResult;
  TControl::Click();
}

void TButton::Notify(WORD code) {
  if (code == BN_CLICKED) Click();
}

// Our forms run no dialog manager, so the button itself answers Enter and Escape.
LRESULT TButton::ControlProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && ((wParam == VK_RETURN && default_) || (wParam == VK_ESCAPE && cancel_))) {
    Click();
    return 0;
  }
  return CallOriginal(message, wParam, lParam);
}

}  // namespace forms
