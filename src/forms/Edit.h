#pragma once
// A single-line edit; key presses reach OnKeyDown and releases OnKeyUp, system keys (Alt, F10)
// and Print Screen included; OnExit runs when it loses the focus.
#include "forms/Control.h"

namespace forms {

class TEdit : public TControl {
 public:
  using TControl::TControl;
  static constexpr ComponentKind kKind = ComponentKind::Edit;
  HBRUSH ControlColor(HDC dc) override;

  TKeyEvent OnKeyUp;
  TNotifyEvent OnExit;
  // Whether a system key, after OnKeyDown or OnKeyUp, goes on to the default processing (the
  // system menu, menu mode, closing the window); set, it also keeps the system characters.
  // Unset, every one goes on.
  std::function<bool(std::uint16_t key, const TShiftState& shift)> PassSystemKey;

 protected:
  const char* WindowClass() const override { return "EDIT"; }
  DWORD Style() const override;
  DWORD ExStyle() const override { return WS_EX_CLIENTEDGE; }
  bool Subclassed() const override { return true; }
  // Keys and the focus reach a field of a shown window alone.
  bool SubclassedWhenShown() const override { return true; }
  LRESULT ControlProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The shift state of the keyboard as the current message left it.
TShiftState KeyboardShiftState();

}  // namespace forms
