#pragma once
// The hot key of one action, indexed by hot-key id 1 to 8 (0 unused).
#include <cstdint>

namespace mirrowen {

inline constexpr int kHotKeyCount = 8;

struct THotKeySlot {
  std::uint32_t Modifiers = 0;  // MOD_ALT 1, MOD_CONTROL 2, MOD_SHIFT 4; stored records may carry more
  std::uint16_t Key = 0;        // virtual-key code; 0 = no key
  std::uint8_t Active = 0;      // 1 while a registration under this id is held
};

}  // namespace mirrowen
