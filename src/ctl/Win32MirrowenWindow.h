#pragma once
// The running Mirrowen's main window, asked through its registered message.
#include "ctl/HotKeysCommand.h"

namespace ctl {

class Win32MirrowenWindow : public mirrowen::ctl::MirrowenWindow {
 public:
  std::optional<std::uint32_t> Ask(mirrowen::SuspendRequest request) override;
};

}  // namespace ctl
