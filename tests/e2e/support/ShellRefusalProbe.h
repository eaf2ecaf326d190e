#pragma once
// Shared between the shell-refusal probe DLL and the test side. Loaded into mirrowen.exe, the
// probe points the exe's import of Shell_NotifyIconA at a stand-in that refuses the first
// refuseAdds NIM_ADD calls, as a shell busy at logon does, and passes every other call on; it
// notes the balloons the calls carry, and the tool tip and image of every add and modify. The import is put back when the probe is unloaded.
#include <cstdint>

namespace e2e {

inline constexpr const char* kShellRefusalBlock = "MirrowenE2eShellRefusalBlock";
// Does nothing: hooked as WH_GETMESSAGE into a running Mirrowen, or as WH_CBT into one started
// suspended, which loads the probe before its first window, and so before its first tray call.
inline constexpr const char* kShellRefusalHook = "ShellRefusalHook";

struct ShellRefusalBlock {
  std::int32_t refuseAdds;  // set by the test before the hook
  std::int32_t patched;     // 1 once the import points at the stand-in
  std::int32_t adds;        // NIM_ADD calls seen
  std::int32_t refused;     // of those, refused
  std::int32_t balloons;    // calls with NIF_INFO that the shell took; the last one's record follows
  std::uint32_t balloonMessage;
  std::uint32_t balloonSize;
  std::uint32_t balloonFlags;
  char balloonTitle[64];
  char balloonText[256];
  std::int32_t looks;         // adds and modifies seen, refused ones too; the last one's record follows
  std::int32_t tipless;       // of those, without NIF_TIP or with an empty tip
  std::uint32_t lookMessage;
  std::uint32_t lookSize;
  std::uint32_t lookFlags;
  std::uint64_t lookIcon;
  char lookTip[128];
};

}  // namespace e2e
