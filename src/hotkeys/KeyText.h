#pragma once
// Key-combination text: the names of hot-key keys and modifiers. Platform-free.
#include <cstdint>
#include <string>

namespace mirrowen {

// Hot-key modifier bits, numerically the system's MOD_ALT, MOD_CONTROL, MOD_SHIFT.
inline constexpr std::uint32_t kModAlt = 1;
inline constexpr std::uint32_t kModControl = 2;
inline constexpr std::uint32_t kModShift = 4;

// The shift state a key or mouse event carries; only Shift, Alt and Ctrl matter for hot keys.
struct TShiftState {
  bool Shift = false;
  bool Alt = false;
  bool Ctrl = false;
  bool Left = false;
  bool Right = false;
  bool Middle = false;
  bool Double = false;
};

// The modifier flags of the Shift, Alt and Ctrl members; mouse members are ignored.
std::uint32_t ShiftToModifiers(const TShiftState& shift);

// The name of a virtual-key code, or nullptr when the key cannot serve as a hot key.
const char* KeyName(std::uint16_t key);

// Display text such as "Ctrl+Alt+F5". Sets key to 0 when it has no name.
std::string KeyToText(std::uint32_t modifiers, std::uint16_t& key);

}  // namespace mirrowen
