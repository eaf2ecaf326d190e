#pragma once
// Shared between the menu probe DLL and the test side: a menu's items are read inside the
// process that owns the menu, since menu handles do not work across processes under Wine.
#include <cstdint>

namespace e2e {

inline constexpr const char* kMenuProbeMessage = "MirrowenE2eMenuProbe";  // wParam = HMENU
inline constexpr const char* kMenuProbeBlock = "MirrowenE2eMenuProbeBlock";
inline constexpr const char* kMenuProbeHook = "MenuProbeHook";
inline constexpr int kMenuProbeMaxItems = 16;
inline constexpr int kMenuProbeTextSize = 120;

struct MenuProbeItem {
  char text[kMenuProbeTextSize];
  std::uint32_t state;  // MENUITEMINFO fState
};

struct MenuProbeResult {
  std::int32_t count;  // -1 until the probe has written
  MenuProbeItem items[kMenuProbeMaxItems];
};

}  // namespace e2e
