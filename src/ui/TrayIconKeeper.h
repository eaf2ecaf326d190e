#pragma once
// Keeping the tray icon while the window's state wants one. At logon the shell can be there but
// too busy to take an icon, and sends no "TaskbarCreated" afterwards: a program that starts
// hidden would be out of reach, so a refused add is tried again. A busy shell may also keep a
// call waiting for seconds, on the window thread that serves the hot keys: the shell is asked
// first, briefly, and an add goes only to a shell that answered. Platform-free: the window shell
// supplies the shell's calls and the timer.
#include <cstdint>

namespace mirrowen {

enum class TrayCall { Add, Modify, Delete };

// Taken; refused at once; or no answer in time (an add that may still have gone through).
enum class TrayAnswer { Taken, Refused, NoAnswer };

// How long the window thread waits for the shell's answer to the question before an add.
inline constexpr std::uint32_t kTrayShellWaitMs = 500;

class TrayShell {
 public:
  virtual ~TrayShell() = default;
  // Whether the notification area's window is there and answers within kTrayShellWaitMs.
  virtual bool ShellAnswers() = 0;
  // Passes the call for our icon to the shell.
  virtual TrayAnswer NotifyIcon(TrayCall call) = 0;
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
  // The icon's look (image, tool tip) changed: an icon the shell holds is modified; one still to
  // come gets the new look with its add. A shell that does not answer gets no call.
  void Restyle();

  bool Wanted() const { return wanted_; }

 private:
  // A shell that does not answer gets no call. An add that got no answer may have gone through,
  // so from then on a refused add (the icon is there already) is followed by a modify of the
  // same icon, which is then taken; after a plain refusal there is nothing to modify. True when
  // nothing is left to try: the icon is there, or the state no longer wants it.
  bool TryAdd();
  void StopRetry();

  TrayShell& shell_;
  bool wanted_ = false;
  bool retrying_ = false;
  bool iconShown_ = false;   // the last add or modify was taken
  bool mayBeThere_ = false;  // an add got no answer since the last delete
  int triesLeft_ = 0;
};

}  // namespace mirrowen
