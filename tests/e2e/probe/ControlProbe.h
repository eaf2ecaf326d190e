#pragma once
// Shared between the control probe DLL and the test side: what a control holds is read inside the
// process that owns it, since font and input context handles do not work across processes.
#include <windows.h>

#include <cstdint>

namespace e2e {

inline constexpr const char* kControlProbeMessage = "MirrowenE2eControlProbe";  // sent to the control
inline constexpr const char* kControlProbeBlock = "MirrowenE2eControlProbeBlock";
inline constexpr const char* kControlProbeHook = "ControlProbeHook";

inline constexpr int kProbeTextUnits = 32;

struct ControlProbeResult {
  std::int32_t found;  // -1 until the probe has written, then 1 with a font, 0 without
  LOGFONTA font;
  std::int32_t inputContext;  // 1 when the window has an input method context (ImmGetContext)
  // Set by the test: characters to look up in the control's font, ending in 0.
  wchar_t text[kProbeTextUnits];
  // How many of them neither the font nor a face the system links to it has a glyph for (read
  // with GetGlyphIndicesW, which does not follow links); -1 when the font could not be read.
  std::int32_t undrawable;
};

}  // namespace e2e
