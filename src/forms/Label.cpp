#include "forms/Label.h"

#include <utility>

#include "text/Utf.h"
#include "win32/Gdi.h"

namespace forms {

DWORD TLabel::Style() const {
  DWORD style = SS_NOPREFIX | ((design_.Options & kWordWrap) ? SS_LEFT : SS_LEFTNOWORDWRAP);
  if (design_.Options & kEndEllipsis) style |= SS_ENDELLIPSIS;
  if (OnClick) style |= SS_NOTIFY;
  return style;
}

void TLabel::SetCaption(const std::string& text) {
  if (text == Caption()) return;
  TControl::SetCaption(text);
  if (draw_ && Handle()) InvalidateRect(Handle(), nullptr, TRUE);
  if (!(design_.Options & kNoAutoSize)) AdjustSize();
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

namespace {

// One memory DC for every label's measuring, made once: a window's DC would go through the
// display driver on each change (under Wine an X11 round trip), and the extent of a font's text
// is the same on a DC compatible with the screen.
HDC MeasuringDc() {
  static const win32::MemoryDc dc;
  return dc.Get();
}

}  // namespace

// Auto-size: the width follows the text, as the designed size followed the designed text. The
// label is measured while hidden too, so it has its size when shown; it is moved only when the
// width changes.
void TLabel::AdjustSize() {
  if (!Handle() || draw_) return;
  HDC dc = MeasuringDc();
  if (!dc) return;
  SIZE extent{};
  {
    const win32::SelectedObject font(dc, Font());
    if (UnicodeWindow()) {
      // Measured as shown: in UTF-16, not in bytes of UTF-8.
      const std::u16string text = mirrowen::Utf8ToUtf16(Caption());
      GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(text.c_str()), static_cast<int>(text.size()), &extent);
    } else {
      GetTextExtentPoint32A(dc, Caption().c_str(), static_cast<int>(Caption().size()), &extent);
    }
  }
  if (extent.cx <= 0 || extent.cx == width_) return;
  RECT rect{};
  GetClientRect(Handle(), &rect);
  width_ = extent.cx;
  if (extent.cx != rect.right)
    SetWindowPos(Handle(), nullptr, 0, 0, extent.cx, rect.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace forms
