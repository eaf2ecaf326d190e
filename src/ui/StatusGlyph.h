#pragma once
// The play-state glyph where the symbol font cannot draw it.
#include <windows.h>

namespace mirrowen {

// The four glyph characters: play, pause, stop, no player.
inline constexpr char kGlyphCharacters[] = "4;<+";

// True when font is the face named and has a glyph for every one of characters.
bool FontDrawsGlyphs(HDC dc, HFONT font, const char* face, const char* characters);

// Draws the glyph of character into area: a play triangle ("4"), pause bars (";"), a stop
// square ("<"), a crossed circle for no player ("+"); nothing for any other character.
void DrawStatusGlyph(HDC dc, const RECT& area, char character);

}  // namespace mirrowen
