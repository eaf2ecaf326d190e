#pragma once
// The font of a design at the screen's DPI. A bitmap face exists at a few sizes only: away from
// 96 DPI it gives way to a TrueType face at the height the DPI asks, no wider than the bitmap
// face's design, so every text keeps its proportions and still fits where it was laid out.
#include <windows.h>

namespace forms {

// face at height (pixels at 96 DPI; negative: the character height), bold or not. At 96 DPI
// exactly the design. Elsewhere a TrueType design is scaled as it is; a bitmap one is drawn in its
// TrueType twin ("MS Sans Serif": "Microsoft Sans Serif") or, where that is missing, in Arial,
// made narrower where it would come out wider than the design. Null when no font could be made.
HFONT CreateScaledFont(const char* face, int height, bool bold, int dpi);

}  // namespace forms
