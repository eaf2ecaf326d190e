#pragma once
// Shared between the font probe DLL and the test side: a control's font is read inside the
// process that owns it, since font handles do not work across processes under Wine.
#include <windows.h>

#include <cstdint>

namespace e2e {

inline constexpr const char* kFontProbeMessage = "MirrowenE2eFontProbe";  // sent to the control
inline constexpr const char* kFontProbeBlock = "MirrowenE2eFontProbeBlock";
inline constexpr const char* kFontProbeHook = "FontProbeHook";

struct FontProbeResult {
  std::int32_t found;  // -1 until the probe has written, then 1 with a font, 0 without
  LOGFONTA font;
};

}  // namespace e2e
