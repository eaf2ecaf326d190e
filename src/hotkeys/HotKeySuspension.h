#pragma once
// Letting go of every hot key, so that another program (a game) gets its combinations, and taking
// them back: by hand from the tray menu or mirrowenctl, or on its own while a full-screen program
// runs in the foreground. Platform-free: the window shell watches the foreground and calls.
#include <cstdint>

#include "hotkeys/HotKeyCapture.h"
#include "settings/SettingsApply.h"

namespace mirrowen {

inline constexpr const char* kCaptionSuspended = "Suspended";

// The tray icon's tool tip in each state.
inline constexpr const char* kTrayTip = "Mirrowen";
inline constexpr const char* kTrayTipSuspended = "Mirrowen (hot keys suspended)";

// Why the hot keys are let go. Each change tells whether Suspended() changed with it, which is
// when the shell lets go of the registrations or takes them back.
class HotKeySuspension {
 public:
  bool Suspended() const { return byHand_ || (fullScreenOption_ && fullScreen_ && !keptOn_); }
  bool ByHand() const { return byHand_; }
  bool FullScreenOption() const { return fullScreenOption_; }
  // Whether the full-screen program is what holds them suspended now.
  bool ByFullScreen() const { return Suspended() && !byHand_; }

  // The user's own switch. Resuming while a full-screen program holds them suspended keeps them
  // on until that program leaves the foreground.
  bool Suspend();
  bool Resume();
  bool Toggle() { return Suspended() ? Resume() : Suspend(); }
  // "Suspend while a full-screen program runs"; off forgets what the watch last saw.
  bool SetFullScreenOption(bool on);
  // What the watch sees in the foreground now; ignored while the option is off.
  bool SetFullScreen(bool fullScreen);

 private:
  template <class Change>
  bool Changes(Change change) {
    const bool before = Suspended();
    change();
    return Suspended() != before;
  }

  bool byHand_ = false;
  bool fullScreenOption_ = false;
  bool fullScreen_ = false;
  bool keptOn_ = false;  // resumed by hand during this full screen
};

// Unregisters every active registration; ticked boxes read "Suspended". The boxes and the slots'
// combinations stay, so the record does not change.
void LetGoHotKeys(HotKeyTable& hotKeys, HotKeyService& service, const HotKeyBoxes& boxes);

// Registers every ticked box's combination again, as ticking it does: one another program took
// meanwhile is unticked and reads "Error".
void TakeBackHotKeys(HotKeyTable& hotKeys, HotKeyService& service, const HotKeyBoxes& boxes);

// A box of slot id changed while suspended: nothing is registered; a ticked box with a combination
// reads "Suspended", one without springs back as it does when on.
void ToggleSuspendedHotKey(const HotKeyTable& hotKeys, int id, HotKeyCheckBox& box);

// Full screen, as the shell tells it (SHQueryUserNotificationState's answer) or as the foreground
// window's place shows it.
struct ScreenRect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};
enum class ShellNotificationState : std::int32_t {
  Unknown = 0,  // no answer: the function is missing (before Vista) or failed
  NotPresent = 1,
  Busy = 2,             // a full-screen program, or the screen saver
  D3DFullScreen = 3,    // a Direct3D program in exclusive full screen
  PresentationMode = 4,
  AcceptsNotifications = 5,
  QuietTime = 6,
  App = 7,
};
struct ForegroundView {
  ShellNotificationState Shell = ShellNotificationState::Unknown;
  bool Window = false;         // there is a foreground window, visible and not minimized
  bool ShellWindow = false;    // the desktop, the taskbar, or our own window
  ScreenRect WindowRect;       // the foreground window's, in screen pixels
  ScreenRect MonitorRect;      // the whole monitor it is on
};
bool IsFullScreen(const ForegroundView& view);

}  // namespace mirrowen
