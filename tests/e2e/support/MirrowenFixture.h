#pragma once
// A test that runs Mirrowen (and, when asked, the demo player) as real processes: the settings key
// is cleared first, and whatever the test started is ended afterwards.
#include <windows.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/Harness.h"
#include "support/Menu.h"
#include "support/ProbeHook.h"
#include "support/StatusPanel.h"
#include "support/Tray.h"
#include "testkit/PlayerScript.h"

namespace e2e {

class MirrowenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeleteSettings();
    // A copy left by an earlier test, or its icon, would mislead every check below.
    ASSERT_TRUE(WaitUntil([] { return FindTopWindow("TForm1") == nullptr; })) << "a Mirrowen is still running";
    ASSERT_TRUE(WaitTrayIconCount(0)) << "a tray icon is left from an earlier test";
  }

  void TearDown() override {
    script_.reset();
    mirrowen_.Kill();
    player_.Kill();
    WaitUntil([] { return FindTopWindow("TForm1") == nullptr && TrayIconCount() == 0; });
  }

  // Starts Mirrowen and waits for its main window; form_ holds it.
  ::testing::AssertionResult StartMirrowen() {
    mirrowen_ = ChildProcess::Start(MirrowenExe());
    if (!mirrowen_.Started())
      return ::testing::AssertionFailure() << "mirrowen.exe did not start: error " << mirrowen_.StartError();
    form_ = nullptr;
    if (!WaitUntilMs([&] { return (form_ = FindTopWindow("TForm1", mirrowen_.Pid())) != nullptr; }, StartWaitMs())) {
      return ::testing::AssertionFailure() << "no TForm1 window";
    }
    return ::testing::AssertionSuccess();
  }

  // Starts Mirrowen suspended, hooks the probe's procedure into its thread as WH_CBT, which loads
  // the probe before Mirrowen's first window, lets it run and waits for its window.
  template <class Block>
  ::testing::AssertionResult StartProbed(ProbeHook<Block>& probe, const char* procedure) {
    mirrowen_ = ChildProcess::Start(MirrowenExe(), "", CREATE_SUSPENDED);
    if (!mirrowen_.Started()) return ::testing::AssertionFailure() << "mirrowen.exe did not start";
    const bool hooked = probe.Install(WH_CBT, procedure, GetThreadId(mirrowen_.Thread()));
    ResumeThread(mirrowen_.Thread());
    if (!hooked) return ::testing::AssertionFailure() << "the probe did not hook in";
    if (!WaitUntilMs([&] { return (form_ = FindTopWindow("TForm1", mirrowen_.Pid())) != nullptr; }, StartWaitMs()))
      return ::testing::AssertionFailure() << "no TForm1 window";
    return ::testing::AssertionSuccess();
  }

  // Starts the demo player with its start options and waits for its window; player_ holds it.
  ::testing::AssertionResult StartPlayer(const std::string& options = "--stopped --fixed-clock") {
    player_ = ChildProcess::Start(ExePath("demo-player.exe"), options);
    if (!player_.Started())
      return ::testing::AssertionFailure() << "demo-player.exe did not start: error " << player_.StartError();
    playerWnd_ = nullptr;
    if (!WaitUntil([&] { return (playerWnd_ = FindTopWindow("Winamp v1.x", player_.Pid())) != nullptr; })) {
      return ::testing::AssertionFailure() << "no player window";
    }
    script_ = PlayerScript::Attach(player_.Pid());
    if (!script_) return ::testing::AssertionFailure() << "could not script the player";
    return ::testing::AssertionSuccess();
  }

  // The player first, then Mirrowen, whose first ticks then find it; panel_ holds the status labels.
  ::testing::AssertionResult StartBoth(const std::string& playerOptions = "--stopped --fixed-clock") {
    if (auto started = StartPlayer(playerOptions); !started) return started;
    if (auto started = StartMirrowen(); !started) return started;
    if (auto found = FindPanel(); !found) return found;
    return WaitPolled();
  }

  ::testing::AssertionResult FindPanel() {
    panel_ = StatusPanel::Find(form_);
    if (!panel_) return ::testing::AssertionFailure() << "a status label is not where the layout puts it";
    return ::testing::AssertionSuccess();
  }

  // Waits until Mirrowen's poll has found the player and queried it.
  ::testing::AssertionResult WaitPolled() {
    const std::uint32_t before = script_->QueryCount();
    if (!WaitUntil([&] { return script_->QueryCount() > before; })) {
      return ::testing::AssertionFailure() << "Mirrowen does not poll the player";
    }
    return ::testing::AssertionSuccess();
  }

  // The static control whose top-left corner sits at (left, top) of the main window's client area,
  // as the window's layout places it at 96 DPI.
  HWND ControlAt(const char* className, int left, int top) const {
    return ChildAt(form_, className, left, top);
  }

  bool Shown() const { return IsWindowVisible(form_) != FALSE; }

  // Shows the window from the tray, as a left click on the icon does, and waits for it.
  ::testing::AssertionResult ShowFromTray() {
    PostTrayMessage(form_, WM_LBUTTONUP);
    if (!WaitUntil([&] { return Shown() && TrayIconCount() == 0; })) {
      return ::testing::AssertionFailure() << "the window did not come up from the tray";
    }
    return ::testing::AssertionSuccess();
  }

  // Minimizes the shown window as its minimize box does, and waits until it sits in the tray.
  ::testing::AssertionResult MinimizeToTray() {
    PostMessageA(form_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    if (!WaitUntil([&] { return !Shown() && TrayIconCount() == 1; })) {
      return ::testing::AssertionFailure() << "minimizing did not put the window in the tray";
    }
    return ::testing::AssertionSuccess();
  }

  // Opens the tray menu as a right release on the icon does and waits until Mirrowen's thread
  // runs the menu's loop; nullptr when four tries did not open it. Mirrowen brings its hidden
  // window to the front before the menu opens; under Wine that can fail right after a minimize,
  // and the menu then closes at once, sometimes before it is seen. A few tries stand for a
  // user's second right click.
  HWND OpenTrayMenu() {
    for (int attempt = 0; attempt < 4; ++attempt) {
      PostTrayMessage(form_, WM_RBUTTONUP);
      HWND menu = WaitForPopupMenu(mirrowen_.Pid(), 2000);
      if (!menu) continue;
      WaitUntil([&] { return GetForegroundWindow() == form_; }, 1000);
      // Answered only once Mirrowen's thread runs the menu's loop, which then takes the keys.
      DWORD_PTR ignored = 0;
      SendMessageTimeoutA(menu, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, Scaled(2000), &ignored);
      if (FindPopupMenu(mirrowen_.Pid()) == menu) return menu;
    }
    return nullptr;
  }

  // Chooses "About..." from the tray menu and waits for the about window; about_ holds it.
  ::testing::AssertionResult OpenAbout() {
    about_ = nullptr;
    for (int attempt = 0; attempt < 4; ++attempt) {
      HWND menu = OpenTrayMenu();
      if (!menu) break;
      ChoosePopupItem(menu, kAboutMenuItem);
      if (WaitUntil([&] { return AboutShown(); }, 2000)) return ::testing::AssertionSuccess();
      if (!WaitPopupMenuClosed(mirrowen_.Pid())) return ::testing::AssertionFailure() << "the menu stays open";
    }
    return ::testing::AssertionFailure() << "no about window";
  }

  bool AboutShown() {
    about_ = FindTopWindow("TAboutKerv", mirrowen_.Pid());
    return about_ != nullptr && IsWindowVisible(about_);
  }

  // Closes the window as its close box does and waits for the process to end with 0.
  ::testing::AssertionResult CloseMirrowen() {
    PostMessageA(form_, WM_CLOSE, 0, 0);
    const std::optional<DWORD> code = mirrowen_.WaitExit(10000);
    if (code == std::optional<DWORD>(0)) return ::testing::AssertionSuccess();
    if (!code) return ::testing::AssertionFailure() << "Mirrowen did not end";
    return ::testing::AssertionFailure() << "Mirrowen ended with " << *code;
  }

  static constexpr int kAboutMenuItem = 0;
  static constexpr int kConfigureMenuItem = 1;
  static constexpr int kSuspendMenuItem = 2;
  static constexpr int kFullScreenMenuItem = 3;
  static constexpr int kExitMenuItem = 4;

  ChildProcess mirrowen_;
  ChildProcess player_;
  HWND form_ = nullptr;
  HWND playerWnd_ = nullptr;
  HWND about_ = nullptr;
  std::optional<PlayerScript> script_;
  std::optional<StatusPanel> panel_;
};

}  // namespace e2e
