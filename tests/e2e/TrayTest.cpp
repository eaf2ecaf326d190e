#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <atomic>
#include <initializer_list>
#include <vector>

#include "support/Harness.h"
#include "support/Menu.h"
#include "support/MirrowenFixture.h"
#include "support/ProbeHook.h"
#include "support/ShellRefusalProbe.h"
#include "support/ShowLog.h"
#include "support/Tray.h"

namespace e2e {
namespace {

class TrayTest : public MirrowenTest {
 protected:
  void SetUp() override {
    MirrowenTest::SetUp();
    ASSERT_TRUE(StartMirrowen());
    ASSERT_TRUE(WaitTrayIconCount(1));
  }

  void ChooseFromMenu(int index) {
    HWND menu = OpenTrayMenu();
    ASSERT_NE(menu, nullptr) << "the tray menu did not open";
    ChoosePopupItem(menu, index);
    ASSERT_TRUE(WaitPopupMenuClosed(mirrowen_.Pid()));
  }
};

TEST_F(TrayTest, LeftReleaseOnTheIconShowsTheWindowAndRemovesTheIcon) {
  PostTrayMessage(form_, WM_LBUTTONUP);
  EXPECT_TRUE(WaitUntil([&] { return Shown(); }));
  EXPECT_TRUE(WaitTrayIconCount(0));
}

TEST_F(TrayTest, RealLeftClickOnTheIconShowsTheWindow) {
  const auto icons = TrayIcons();
  ASSERT_EQ(icons.size(), 1u);
  ClickWindow(icons[0]);
  EXPECT_TRUE(WaitUntil([&] { return Shown(); }));
  EXPECT_TRUE(WaitTrayIconCount(0));
}

TEST_F(TrayTest, RightReleaseOpensTheMenuAtTheCursor) {
  const POINT cursor{400, 300};
  ASSERT_TRUE(MoveCursorTo(cursor));
  HWND menu = OpenTrayMenu();
  ASSERT_NE(menu, nullptr);
  RECT place{};
  GetWindowRect(menu, &place);
  EXPECT_EQ(place.left, cursor.x);
  EXPECT_EQ(place.top, cursor.y);

  const auto items = ReadPopupMenu(menu);
  ASSERT_TRUE(items.has_value()) << "could not read the menu";
  ASSERT_EQ(items->size(), 5u);
  const char* const texts[] = {"About...", "Configure...", "Suspend hot keys",
                               "Suspend while a full-screen program runs", "Exit"};
  for (std::size_t i = 0; i < items->size(); ++i) {
    EXPECT_EQ((*items)[i].text, texts[i]);
    EXPECT_EQ((*items)[i].isDefault, i == 1) << "\"Configure...\" alone is the bold default";
    EXPECT_FALSE((*items)[i].checked) << texts[i];
  }

  DismissPopupMenu(menu);
  EXPECT_TRUE(WaitPopupMenuClosed(mirrowen_.Pid()));
  EXPECT_FALSE(Shown());
  EXPECT_EQ(TrayIconCount(), 1);
  EXPECT_TRUE(mirrowen_.Running());
}

TEST_F(TrayTest, OtherMouseMessagesOnTheIconDoNothing) {
  for (UINT message : std::initializer_list<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK,
                       WM_MBUTTONDOWN, WM_MBUTTONUP, 0u, 0x10205u}) {
    PostTrayMessage(form_, message);
  }
  // Posted messages are handled in order: once the menu of this right release is open,
  // all the others have been handled.
  HWND menu = OpenTrayMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(Shown());
  DismissPopupMenu(menu);
  ASSERT_TRUE(WaitPopupMenuClosed(mirrowen_.Pid()));
  EXPECT_FALSE(WaitUntil([&] { return FindPopupMenu(mirrowen_.Pid()) != nullptr; }, 500))
      << "a second menu opened";
  EXPECT_FALSE(Shown());
  EXPECT_EQ(TrayIconCount(), 1);
}

TEST_F(TrayTest, ConfigureShowsTheWindowWithoutTheIcon) {
  ChooseFromMenu(kConfigureMenuItem);
  EXPECT_TRUE(WaitUntil([&] { return Shown(); }));
  EXPECT_TRUE(WaitTrayIconCount(0));
}

TEST_F(TrayTest, ExitRemovesTheIconAndEndsWithZero) {
  ChooseFromMenu(kExitMenuItem);
  const auto exitCode = mirrowen_.WaitExit(5000);
  ASSERT_TRUE(exitCode.has_value()) << "Exit did not end the program";
  EXPECT_EQ(*exitCode, 0u);
  EXPECT_TRUE(WaitTrayIconCount(0));
}

TEST_F(TrayTest, AboutWhileHiddenShowsTheAboutWindowAloneAndLeavesTheStateAsItWas) {
  ASSERT_TRUE(OpenAbout());
  HWND about = about_;
  EXPECT_FALSE(Shown());
  EXPECT_EQ(TrayIconCount(), 1);

  PostMessageA(about, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(about); }));
  EXPECT_FALSE(Shown());
  EXPECT_EQ(TrayIconCount(), 1);
  EXPECT_TRUE(mirrowen_.Running());
  // Still answering: the modal loop has ended.
  EXPECT_NE(FindTopWindow("TForm1", mirrowen_.Pid()), nullptr);
  DWORD_PTR ignored = 0;
  EXPECT_TRUE(SendMessageTimeoutA(form_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &ignored));
}

struct CloseCase {
  const char* name;
  UINT message;
  WPARAM wParam;
};

class TrayCloseTest : public TrayTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(TrayCloseTest, ClosingTheShownWindowEndsTheProgram) {
  ASSERT_TRUE(ShowFromTray());
  PostMessageA(form_, GetParam().message, GetParam().wParam, 0);
  const auto exitCode = mirrowen_.WaitExit(5000);
  ASSERT_TRUE(exitCode.has_value()) << "the program went on running";
  EXPECT_EQ(*exitCode, 0u);
  EXPECT_EQ(TrayIconCount(), 0) << "it went back to the tray";
}

INSTANTIATE_TEST_SUITE_P(Ways, TrayCloseTest,
                         ::testing::Values(CloseCase{"CloseMessage", WM_CLOSE, 0},
                                           CloseCase{"SystemMenuClose", WM_SYSCOMMAND, SC_CLOSE}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TrayTest, MinimizingHidesTheWindowAndPutsTheIconBack) {
  ASSERT_TRUE(ShowFromTray());
  PostMessageA(form_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(WaitUntil([&] { return !Shown(); }));
  EXPECT_TRUE(WaitTrayIconCount(1));
  EXPECT_FALSE(IsIconic(form_)) << "left in the minimized state";
  EXPECT_TRUE(mirrowen_.Running());
}

// Each way the system asks for a minimize (the minimize box and the system menu give SC_MINIMIZE,
// the taskbar button too): the window goes from shown to hidden in one step. Minimized on the
// way, Windows would animate it down to the taskbar and, restored, back up before it hides.
TEST_F(TrayTest, MinimizingGoesStraightToTheTrayNeverIconicNorShownAgain) {
  ASSERT_TRUE(ShowFromTray());
  for (WPARAM command : {WPARAM{SC_MINIMIZE}, WPARAM{SC_MINIMIZE | 2}}) {
    SCOPED_TRACE(command);
    if (!Shown()) {
      ASSERT_TRUE(ShowFromTray());
    }
    ShowLog log;
    ASSERT_TRUE(log.Install(GetWindowThreadProcessId(form_, nullptr))) << "the show-log probe did not hook in";
    PostMessageA(form_, WM_SYSCOMMAND, command, 0);
    // The window reads hidden before its own WM_WINDOWPOSCHANGED has returned: wait for the log.
    const auto hidden = [](const ShowLogEntry& entry) {
      return entry.message == WM_WINDOWPOSCHANGED && (entry.flags & SWP_HIDEWINDOW);
    };
    ASSERT_TRUE(WaitUntil([&] {
      const std::vector<ShowLogEntry> entries = log.Of(form_);
      return std::any_of(entries.begin(), entries.end(), hidden);
    })) << "no hide in " << log.Count() << " entries";
    ASSERT_TRUE(WaitUntil([&] { return TrayIconCount() == 1; }));
    // Answered once the minimize's handling is over.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(form_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
    int hides = 0;
    for (const ShowLogEntry& entry : log.Of(form_)) {
      EXPECT_FALSE(entry.iconic) << "iconic after message " << std::hex << entry.message;
      EXPECT_FALSE(entry.message == WM_SIZE && entry.wParam == SIZE_MINIMIZED);
      EXPECT_FALSE(entry.message == WM_WINDOWPOSCHANGED && (entry.flags & SWP_SHOWWINDOW)) << "shown again";
      if (hidden(entry)) ++hides;
    }
    EXPECT_EQ(hides, 1) << log.Count() << " entries";
    EXPECT_FALSE(IsIconic(form_));
    std::printf("WM_SYSCOMMAND 0x%04X: %zu changes of the window logged, %d hide\n", static_cast<unsigned>(command),
                log.Of(form_).size(), hides);
  }
}

// A shell that refuses the icon (busy at logon, in Windows) is asked again every 2 s while the
// state wants the icon, until it takes it or the state no longer wants it.
TEST_F(TrayTest, AnIconTheShellRefusesIsAskedForAgainWhileTheStateWantsIt) {
  ASSERT_TRUE(ShowFromTray());
  ProbeHook<ShellRefusalBlock> refusal("e2e_shell_refusal_probe.dll", kShellRefusalBlock);
  ASSERT_NE(refusal.Shared(), nullptr);
  ShellRefusalBlock& shell = *refusal.Shared();
  shell.refuseAdds = 2;
  ASSERT_TRUE(refusal.Install(WH_GETMESSAGE, kShellRefusalHook, GetWindowThreadProcessId(form_, nullptr)));
  PostMessageA(form_, WM_NULL, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return shell.patched == 1; })) << "the probe did not take Mirrowen's import";

  const DWORD minimized = GetTickCount();
  PostMessageA(form_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(WaitUntil([&] { return !Shown(); }));
  EXPECT_EQ(shell.refused, 1);
  ASSERT_TRUE(WaitUntil([&] { return TrayIconCount() == 1; }, 15000)) << shell.adds << " adds";
  const DWORD taken = GetTickCount() - minimized;
  EXPECT_EQ(shell.adds, 3);
  EXPECT_EQ(shell.refused, 2);
  std::printf("icon taken %lu ms after the minimize, at the third add\n", static_cast<unsigned long>(taken));
  EXPECT_FALSE(WaitUntil([&] { return shell.adds > 3; }, 2500)) << "asked again once taken";

  // Refused without end: showing the window wants no icon, and the asking stops.
  ASSERT_TRUE(ShowFromTray());
  shell.refuseAdds = 1000;
  shell.adds = shell.refused = 0;
  PostMessageA(form_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(WaitUntil([&] { return shell.adds >= 2; }, 6000)) << "no second add";
  PostTrayMessage(form_, WM_LBUTTONUP);
  ASSERT_TRUE(WaitUntil([&] { return Shown(); }));
  const int adds = shell.adds;
  EXPECT_FALSE(WaitUntil([&] { return shell.adds > adds; }, 2500)) << "asked again while shown";
  EXPECT_EQ(TrayIconCount(), 0);
}

// A notification area that takes answerMs over every message, as a shell busy at logon does:
// a window of the shell's class, created after the real one, so that the system's look-up (and
// Shell_NotifyIcon's) finds it first. Shell_NotifyIcon's own send to it gets 0, a refusal.
class SlowShell {
 public:
  explicit SlowShell(DWORD answerMs) : answerMs_(answerMs) {
    thread_ = CreateThread(nullptr, 0, [](void* self) -> DWORD {
      static_cast<SlowShell*>(self)->Run();
      return 0;
    }, this, 0, &threadId_);
    if (thread_) WaitUntil([&] { return window_ != nullptr || failed_; });
  }
  SlowShell(const SlowShell&) = delete;
  SlowShell& operator=(const SlowShell&) = delete;
  ~SlowShell() { Close(); }

  HWND Window() const { return window_; }
  void Close() {
    if (!thread_) return;
    // Its queue may first have to run down the sends it is still to answer.
    while (!PostThreadMessageA(threadId_, WM_QUIT, 0, 0) && WaitForSingleObject(thread_, 0) == WAIT_TIMEOUT) Sleep(10);
    WaitForSingleObject(thread_, 60000);
    CloseHandle(thread_);
    thread_ = nullptr;
  }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<SlowShell*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && (message == WM_NULL || message == WM_COPYDATA)) {
      Sleep(self->answerMs_);
      return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }

  void Run() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "Shell_TrayWnd";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "Shell_TrayWnd", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    if (!window) {
      failed_ = true;
      return;
    }
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    window_ = window;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    DestroyWindow(window);
    UnregisterClassA("Shell_TrayWnd", windowClass.hInstance);
  }

  const DWORD answerMs_;
  HANDLE thread_ = nullptr;
  DWORD threadId_ = 0;
  std::atomic<HWND> window_{nullptr};
  std::atomic<bool> failed_{false};
};

// While the shell takes 2 s over each call, the retries never keep the window thread from its
// queue longer than about the half second it gives the shell: a click on the icon (posted, as a
// hot key is) is served at once, and so is a second start's hand-over. Once the shell answers
// again the icon comes back.
TEST_F(TrayTest, ASlowShellNeverKeepsTheWindowWaitingDuringTheRetries) {
  ASSERT_TRUE(ShowFromTray());
  SlowShell shell(2000);
  ASSERT_NE(shell.Window(), nullptr);
  ASSERT_EQ(FindWindowA("Shell_TrayWnd", nullptr), shell.Window()) << "the system would not find the slow shell";

  DWORD longest = 0;
  for (int round = 0; round < 3; ++round) {
    PostMessageA(form_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil([&] { return !Shown(); }, 15000));
    // Into the retries: the first tick comes 2 s after the add.
    Sleep(2000 + 300 * static_cast<DWORD>(round));
    const DWORD clicked = GetTickCount();
    PostTrayMessage(form_, WM_LBUTTONUP);
    ASSERT_TRUE(WaitUntil([&] { return Shown(); }, 15000));
    longest = std::max(longest, GetTickCount() - clicked);
  }
  std::printf("longest wait for a click on the icon during the retries: %lu ms\n", static_cast<unsigned long>(longest));
  EXPECT_LT(longest, 1500u) << "the window thread waited on the shell";

  PostMessageA(form_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(WaitUntil([&] { return !Shown(); }, 15000));
  Sleep(2300);
  const DWORD handOver = GetTickCount();
  ChildProcess second = ChildProcess::Start(MirrowenExe());
  ASSERT_TRUE(second.Started());
  EXPECT_TRUE(WaitUntil([&] { return Shown(); }, 15000)) << "the hand-over was not served";
  EXPECT_EQ(second.WaitExit(StartWaitMs()), std::optional<DWORD>(0));
  std::printf("a second start showed the window after %lu ms\n", static_cast<unsigned long>(GetTickCount() - handOver));

  shell.Close();
  ASSERT_TRUE(MinimizeToTray()) << "no icon from the real shell";
}

TEST_F(TrayTest, MinimizingStopsThePollAndShowingAgainRestartsIt) {
  ASSERT_TRUE(StartPlayer());
  ASSERT_TRUE(WaitPolled()) << "the poll runs in the tray after start";
  ASSERT_TRUE(ShowFromTray());
  ASSERT_TRUE(WaitPolled());
  ASSERT_TRUE(MinimizeToTray());
  // A tick may be under way as the window goes (a stopped player's tick asks five queries);
  // a running poll would ask about 25 in that second.
  const std::uint32_t atMinimize = script_->QueryCount();
  EXPECT_FALSE(WaitUntil([&] { return script_->QueryCount() > atMinimize + 5; }, 1200)) << "the poll still runs";

  ASSERT_TRUE(ShowFromTray());
  EXPECT_TRUE(WaitPolled()) << "the poll did not start again";
}

// "TaskbarCreated" puts the icon back in the states that have one, after the shell lost it.
TEST_F(TrayTest, TaskbarCreatedPutsALostIconBackWhileHidden) {
  const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
  ASSERT_TRUE(DropTrayIcon(form_));
  ASSERT_TRUE(WaitTrayIconCount(0));
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(form_, taskbarCreated, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
  EXPECT_TRUE(WaitTrayIconCount(1)) << "in the tray";

  ASSERT_TRUE(ShowFromTray());
  SendMessageTimeoutA(form_, taskbarCreated, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
  EXPECT_FALSE(WaitUntil([] { return TrayIconCount() != 0; }, 500)) << "shown, yet an icon was added";

  ASSERT_TRUE(MinimizeToTray());
  ASSERT_TRUE(DropTrayIcon(form_));
  ASSERT_TRUE(WaitTrayIconCount(0));
  SendMessageTimeoutA(form_, taskbarCreated, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
  EXPECT_TRUE(WaitTrayIconCount(1)) << "minimized to the tray";
}

}  // namespace
}  // namespace e2e
