#include "forms/Label.h"

#include <utility>

namespace forms {

DWORD TLabel::Style() const {
  DWORD style = SS_NOPREFIX | ((spec_.Options & kWordWrap) ? SS_LEFT : SS_LEFTNOWORDWRAP);
  if (OnClick) style |= SS_NOTIFY;
  return style;
}

void TLabel::SetCaption(const std::string& text) {
  if (text == Caption()) return;
  TControl::SetCaption(text);
  if (draw_ && Handle()) InvalidateRect(Handle(), nullptr, TRUE);
  if (!(spec_.Options & kNoAutoSize)) AdjustSize();
}

void TLabel::Notify(WORD code) {
  if (code == STN_CLICKED) Click();
}

bool TLabel::DrawItem(const DRAWITEMSTRUCT& item) {
  if (!draw_) return false;
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
  draw_(item.hDC, item.rcItem, Caption());
  return true;
}

void TLabel::SetOwnerDraw(TDrawEvent draw) {
  draw_ = std::move(draw);
  SetOwnerDrawn();
}

// Auto-size: the width follows the text, as the designed size followed the designed text.
void TLabel::AdjustSize() {
  if (!Handle() || draw_) return;
  HDC dc = GetDC(Handle());
  if (!dc) return;
  HGDIOBJ old = SelectObject(dc, Font());
  SIZE extent{};
  GetTextExtentPoint32A(dc, Caption().c_str(), static_cast<int>(Caption().size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(Handle(), dc);
  RECT rect{};
  GetClientRect(Handle(), &rect);
  if (extent.cx > 0 && extent.cx != rect.right)
    SetWindowPos(Handle(), nullptr, 0, 0, extent.cx, rect.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace forms
