#include "forms/GroupBox.h"

#include "forms/Form.h"

namespace forms {

// The button class drops its children's notifications; the form is where they are handled.
LRESULT TGroupBox::ControlProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      return SendMessageA(Owner().Handle(), message, wParam, lParam);
    default:
      return CallOriginal(message, wParam, lParam);
  }
}

}  // namespace forms
