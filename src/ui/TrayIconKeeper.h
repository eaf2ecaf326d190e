#pragma once
// Keeping the tray icon while the window's state wants one. At logon the shell can be there but
// too busy to take an icon, and sends no "TaskbarCreated" afterwards: a program that starts
// hidden would be out of reach, so a refused add is tried again. Platform-free: the window shell
// supplies the shell's calls and the timer.
#include <cstdint>

namespace mirrowen {

enum class TrayCall { Add, Modify, Delete };

class TrayShell {
 public:
  virtual ~TrayShell() = default;
  // Passes the call for our icon to the shell; false when the shell refused it.
  virtual bool NotifyIcon(TrayCall call) = 0;
  // Starts or stops the retry timer, which calls TrayIconKeeper::Tick every kTrayRetryIntervalMs.
  virtual void SetRetryTimer(bool running) = 0;
};

inline constexpr std::uint32_t kTrayRetryIntervalMs = 2000;
// Tries after the first refusal: a minute of them.
inline constexpr int kTrayRetryTries = 30;

class TrayIconKeeper {
 public:
  explicit TrayIconKeeper(TrayShell& shell) : shell_(shell) {}

  // The state wants the icon: it is added, and tried again while the shell refuses it.
  void Add();
  // The state wants no icon: it is deleted, and a retry stops.
  void Delete();
  // A new notification area has none of the old icons: ours goes back if the state wants it.
  void ShellRestarted();
  // The retry timer's tick.
  void Tick();

  bool Wanted() const { return wanted_; }

 private:
  // An add the shell refuses because the icon is there already (an earlier add that timed out
  // but went through) is no refusal: the modify of the same icon is then taken.
  bool TryAdd();
  void StopRetry();

  TrayShell& shell_;
  bool wanted_ = false;
  bool retrying_ = false;
  int triesLeft_ = 0;
};

}  // namespace mirrowen
