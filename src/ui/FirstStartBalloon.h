#pragma once
// The balloon a first start shows from the tray icon: Windows 10 and 11 put a new icon in the
// overflow, where a program that starts hidden seems not to have started. Platform-free.
#include <cstdint>

#include "settings/SettingsRecord.h"

namespace mirrowen {

inline constexpr const char* kFirstStartTitle = "Mirrowen";
inline constexpr const char* kFirstStartText =
    "Mirrowen runs here in the notification area. Click the icon to set up hot keys; minimize the window to "
    "keep it here.";
// Balloons came with the version-5 shell (Windows 2000 and Me).
inline constexpr std::uint32_t kBalloonShellMajor = 5;

class FirstStartBalloon {
 public:
  // The start's load found stored; shellMajor() gives the shell's major version and is asked
  // only when no record is stored, so later starts do no work for the balloon.
  template <class ShellMajor>
  void Start(StoredRecord stored, ShellMajor shellMajor) {
    pending_ = stored == StoredRecord::Absent && shellMajor() >= kBalloonShellMajor;
  }
  // The next add or modify of the icon carries the balloon.
  bool Pending() const { return pending_; }
  // The shell took it: it is shown once.
  void Shown() { pending_ = false; }

 private:
  bool pending_ = false;
};

}  // namespace mirrowen
