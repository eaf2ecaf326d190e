#pragma once
// The player windows on the window manager and the file names of their processes.
#include "ctl/Run.h"

namespace ctl {

class Win32PlayerDirectory : public mirrowen::ctl::PlayerDirectory {
 public:
  std::vector<mirrowen::PlayerWindow> PlayerWindows() override;
  std::string ProcessFileName(std::uint32_t process) override;
};

}  // namespace ctl
