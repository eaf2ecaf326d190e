#include "ui/StatusGlyph.h"

#include <algorithm>
#include <cstring>

#include "win32/Gdi.h"
#include "win32/SystemFunction.h"

namespace mirrowen {

bool FontDrawsGlyphs(HDC dc, HFONT font, const char* face, const char* characters) {
  const win32::SelectedObject selected(dc, font);
  char actualFace[LF_FACESIZE] = {};
  GetTextFaceA(dc, LF_FACESIZE, actualFace);
  bool drawable = lstrcmpiA(actualFace, face) == 0;
  const int count = static_cast<int>(std::strlen(characters));
  WORD indices[8] = {};
  // Windows 95, 98 and NT 4 lack GetGlyphIndicesA: there the glyphs cannot be checked, so we draw them.
  const auto getGlyphIndices =
      win32::SystemFunction<DWORD(WINAPI*)(HDC, LPCSTR, int, LPWORD, DWORD)>("gdi32.dll", "GetGlyphIndicesA");
  if (!getGlyphIndices) drawable = false;
  if (drawable && count <= 8) {
    drawable = getGlyphIndices(dc, characters, count, indices, GGI_MARK_NONEXISTING_GLYPHS) == static_cast<DWORD>(count);
    for (int i = 0; drawable && i < count; ++i) drawable = indices[i] != 0xFFFF;
  }
  return drawable;
}

void DrawStatusGlyph(HDC dc, const RECT& area, char character) {
  const int side = std::min(area.right - area.left, area.bottom - area.top);
  const int left = area.left + (area.right - area.left - side) / 2;
  const int top = area.top + (area.bottom - area.top - side) / 2;
  const int inset = side / 6;
  const RECT box{left + inset, top + inset, left + side - inset, top + side - inset};
  const int boxSide = box.right - box.left;
  HBRUSH ink = GetSysColorBrush(COLOR_WINDOWTEXT);
  const win32::GdiObject<HPEN> pen(CreatePen(PS_SOLID, std::max(1, side / 10), GetSysColor(COLOR_WINDOWTEXT)));
  const win32::SelectedObject selectedBrush(dc, ink);
  const win32::SelectedObject selectedPen(dc, pen.Get());
  switch (character) {
    case '4': {
      const POINT triangle[] = {{box.left, box.top}, {box.right, (box.top + box.bottom) / 2}, {box.left, box.bottom}};
      Polygon(dc, triangle, 3);
      break;
    }
    case ';': {
      const int bar = boxSide / 3;
      const RECT first{box.left, box.top, box.left + bar, box.bottom};
      const RECT second{box.right - bar, box.top, box.right, box.bottom};
      FillRect(dc, &first, ink);
      FillRect(dc, &second, ink);
      break;
    }
    case '<':
      FillRect(dc, &box, ink);
      break;
    case '+': {
      const win32::SelectedObject hollow(dc, GetStockObject(NULL_BRUSH));
      Ellipse(dc, box.left, box.top, box.right, box.bottom);
      const int cut = boxSide * 3 / 20;
      MoveToEx(dc, box.left + cut, box.top + cut, nullptr);
      LineTo(dc, box.right - cut, box.bottom - cut);
      break;
    }
    default:
      break;
  }
}

}  // namespace mirrowen
