#include "hotkeys/KeyText.h"

#include <array>

namespace mirrowen {
namespace {

// Every name lives in one table so that the set of usable keys is obvious at a glance.
struct NamedKey {
  std::uint16_t code;
  const char* name;
};

constexpr NamedKey kSpecialKeys[] = {
    {8, "Backspace"},      {9, "Tab"},          {13, "Enter"},      {19, "Pause"},
    {27, "Esc"},           {32, "Space"},       {33, "Page Up"},    {34, "Page Down"},
    {35, "End"},           {36, "Home"},        {37, "Left"},       {38, "Up"},
    {39, "Right"},         {40, "Down"},        {44, "Print Screen"}, {45, "Ins"},
    {46, "Del"},           {106, "*"},          {107, "+"},         {109, "-"},
    {110, "."},            {111, "/"},          {144, "Num Lock"},  {145, "Scroll Lock"},
    // Media keys, which keyboards and remote controls send (VK_VOLUME_MUTE to VK_MEDIA_PLAY_PAUSE).
    {173, "Volume Mute"},  {174, "Volume Down"},  {175, "Volume Up"},  {176, "Next Track"},
    {177, "Previous Track"}, {178, "Stop Media"}, {179, "Play/Pause"},
};

constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr const char* kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr const char* kNumpad[] = {"Numpad 0", "Numpad 1", "Numpad 2", "Numpad 3", "Numpad 4",
                                   "Numpad 5", "Numpad 6", "Numpad 7", "Numpad 8", "Numpad 9"};
// F13 to F24 follow F12 directly (0x7C to 0x87); macro pads send them.
constexpr const char* kFunctionKeys[] = {"F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",
                                         "F9",  "F10", "F11", "F12", "F13", "F14", "F15", "F16",
                                         "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"};

}  // namespace

std::uint32_t ShiftToModifiers(const TShiftState& shift) {
  std::uint32_t modifiers = 0;
  if (shift.Ctrl) modifiers |= kModControl;
  if (shift.Alt) modifiers |= kModAlt;
  if (shift.Shift) modifiers |= kModShift;
  return modifiers;
}

const char* KeyName(std::uint16_t key) {
  if (key >= 0x30 && key <= 0x39) return kDigits[key - 0x30];
  if (key >= 0x41 && key <= 0x5A) return kLetters[key - 0x41];
  if (key >= 0x60 && key <= 0x69) return kNumpad[key - 0x60];
  if (key >= 0x70 && key <= 0x87) return kFunctionKeys[key - 0x70];
  for (const NamedKey& named : kSpecialKeys) {
    if (named.code == key) return named.name;
  }
  return nullptr;
}

std::string KeyToText(std::uint32_t modifiers, std::uint16_t& key) {
  std::string text;
  if (modifiers & kModControl) text += "Ctrl+";
  if (modifiers & kModAlt) text += "Alt+";
  if (modifiers & kModShift) text += "Shift+";
  const char* name = KeyName(key);
  if (name == nullptr) {
    key = 0;
    // A prefix is never followed by "ERROR": the combination just lacks its key.
    if (modifiers == 0) text += "ERROR";
    return text;
  }
  text += name;
  return text;
}

}  // namespace mirrowen
