#pragma once
// Shared between the control probe DLL and the test side: what a control holds is read inside the
// process that owns it, since font and input context handles do not work across processes.
#include <windows.h>

#include <cstdint>

namespace e2e {

inline constexpr const char* kControlProbeMessage = "MirrowenE2eControlProbe";  // sent to the control
inline constexpr const char* kControlProbeBlock = "MirrowenE2eControlProbeBlock";
inline constexpr const char* kControlProbeHook = "ControlProbeHook";

struct ControlProbeResult {
  std::int32_t found;  // -1 until the probe has written, then 1 with a font, 0 without
  LOGFONTA font;
  std::int32_t inputContext;  // 1 when the window has an input method context (ImmGetContext)
};

}  // namespace e2e
