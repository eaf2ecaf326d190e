#pragma once
// mirrowenctl hotkeys: asks the running Mirrowen to suspend or resume its hot keys and prints the
// state it answers. Platform-free; the console shell finds Mirrowen's window and sends.
#include <cstdint>
#include <optional>

#include "ctl/Run.h"
#include "hotkeys/SuspendRequest.h"

namespace mirrowen::ctl {

inline constexpr const char* kMirrowenNotRunningMessage = "Mirrowen is not running";

// The running Mirrowen as mirrowenctl reaches it.
class MirrowenWindow {
 public:
  virtual ~MirrowenWindow() = default;
  // Mirrowen's answer to the request, or nullopt when no Mirrowen runs or none answered.
  virtual std::optional<std::uint32_t> Ask(SuspendRequest request) = 0;
};

// The line for an answer: "Suspended", "Suspended (full screen)" or "Active".
const char* HotKeysStateText(std::uint32_t answer);

// Exit 0 with the state after the request printed; exit 1 with kMirrowenNotRunningMessage on
// stderr when no Mirrowen answers as Mirrowen does.
int RunHotKeys(SuspendRequest request, MirrowenWindow& mirrowen, Host& host);

}  // namespace mirrowen::ctl
