#pragma once
// Shared between the shell-refusal probe DLL and the test side. Loaded into mirrowen.exe, the
// probe points the exe's import of Shell_NotifyIconA at a stand-in that refuses the first
// refuseAdds NIM_ADD calls, as a shell busy at logon does, and passes every other call on. The
// import is put back when the probe is unloaded.
#include <cstdint>

namespace e2e {

inline constexpr const char* kShellRefusalBlock = "MirrowenE2eShellRefusalBlock";
inline constexpr const char* kShellRefusalHook = "ShellRefusalHook";  // WH_GETMESSAGE, does nothing

struct ShellRefusalBlock {
  std::int32_t refuseAdds;  // set by the test before the hook
  std::int32_t patched;     // 1 once the import points at the stand-in
  std::int32_t adds;        // NIM_ADD calls seen
  std::int32_t refused;     // of those, refused
};

}  // namespace e2e
