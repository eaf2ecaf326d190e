#pragma once
// A status label as the floors keep it, set as Mirrowen's labels are.
#include <windows.h>

#include <string>

#include "text/Utf.h"
#include "ui/StatusGlyph.h"

namespace bench {

// A status label: its text is set only when it changes, and its width follows the text unless
// it keeps its size or draws itself.
struct Label {
  HWND window = nullptr;
  HFONT font = nullptr;
  bool autoSize = true;
  bool ownerDrawn = false;
  bool unicode = false;  // a Unicode window, its text UTF-8
  std::string text;
  int width = -1;

  void Set(const std::string& newText) {
    if (newText == text) return;
    text = newText;
    const std::u16string wide = unicode ? mirrowen::Utf8ToUtf16(text) : std::u16string();
    if (unicode) {
      SetWindowTextW(window, reinterpret_cast<const wchar_t*>(wide.c_str()));
    } else {
      SetWindowTextA(window, text.c_str());
    }
    if (ownerDrawn) InvalidateRect(window, nullptr, TRUE);
    if (!autoSize || ownerDrawn) return;
    static const HDC measuring = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(measuring, font);
    SIZE extent{};
    if (unicode) {
      GetTextExtentPoint32W(measuring, reinterpret_cast<const wchar_t*>(wide.c_str()), static_cast<int>(wide.size()),
                            &extent);
    } else {
      GetTextExtentPoint32A(measuring, text.c_str(), static_cast<int>(text.size()), &extent);
    }
    SelectObject(measuring, old);
    if (extent.cx <= 0 || extent.cx == width) return;
    RECT rect{};
    GetClientRect(window, &rect);
    width = extent.cx;
    if (extent.cx != rect.right)
      SetWindowPos(window, nullptr, 0, 0, extent.cx, rect.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
};

// Draws an owner-drawn glyph label as Mirrowen's; false when the item is another control's.
inline bool DrawGlyphLabel(const DRAWITEMSTRUCT& item, const Label& glyph) {
  if (item.hwndItem != glyph.window) return false;
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
  if (!glyph.text.empty()) mirrowen::DrawStatusGlyph(item.hDC, item.rcItem, glyph.text[0]);
  return true;
}

}  // namespace bench
