#include <windows.h>
#include <sddl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "support/Harness.h"
#include "support/MirrowenFixture.h"
#include "support/Tray.h"
#include "testkit/TestWindow.h"

namespace e2e {
namespace {

using StartupTest = MirrowenTest;

// Starts a second copy and waits for it to end; whether it ever owned a TForm1 window is
// recorded while it runs.
struct SecondCopy {
  std::optional<DWORD> exitCode;
  bool hadWindow = false;
};

SecondCopy RunSecondCopy() {
  SecondCopy result;
  ChildProcess second = ChildProcess::Start(MirrowenExe());
  if (!second.Started()) return result;
  const DWORD pid = second.Pid();
  WaitUntilMs([&] {
    if (FindTopWindow("TForm1", pid) != nullptr) result.hadWindow = true;
    return !second.Running();
  }, StartWaitMs(), 1);
  result.exitCode = second.WaitExit(0);
  return result;
}

TEST_F(StartupTest, FirstStartSitsHiddenInTheTrayAndKeepsRunning) {
  ASSERT_TRUE(StartMirrowen());
  EXPECT_TRUE(WaitTrayIconCount(1));
  EXPECT_FALSE(Shown());
  // It stays: a copy that wrongly took itself for a second one would end now.
  EXPECT_FALSE(mirrowen_.WaitExit(1000).has_value());
  EXPECT_FALSE(Shown());
  EXPECT_EQ(TrayIconCount(), 1);
}

TEST_F(StartupTest, SecondStartWhileHiddenShowsTheWindowAndEnds) {
  ASSERT_TRUE(StartMirrowen());
  ASSERT_TRUE(WaitTrayIconCount(1));

  const SecondCopy second = RunSecondCopy();
  ASSERT_TRUE(second.exitCode.has_value()) << "the second copy did not end";
  EXPECT_EQ(*second.exitCode, 0u);
  EXPECT_FALSE(second.hadWindow);
  // The hand-over is a synchronous send, so the first copy has acted by the time the second ends.
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(WaitTrayIconCount(0)) << "the icon stays while the window is shown";
  EXPECT_TRUE(mirrowen_.Running());
}

TEST_F(StartupTest, SecondStartWhileShownBringsTheWindowToTheFrontWithoutAnIcon) {
  ASSERT_TRUE(StartMirrowen());
  ASSERT_TRUE(ShowFromTray());
  ASSERT_TRUE(StartPlayer());
  SetForegroundWindow(playerWnd_);
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == playerWnd_; })) << "could not move the focus away";

  const SecondCopy second = RunSecondCopy();
  ASSERT_TRUE(second.exitCode.has_value()) << "the second copy did not end";
  EXPECT_EQ(*second.exitCode, 0u);
  EXPECT_FALSE(second.hadWindow);
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == form_; })) << "not brought to the front";
  EXPECT_TRUE(Shown());
  EXPECT_EQ(TrayIconCount(), 0);
}

TEST_F(StartupTest, StartAfterTheFirstCopyEndedRunsAsAFirstCopy) {
  ASSERT_TRUE(StartMirrowen());
  ASSERT_TRUE(WaitTrayIconCount(1));
  PostMessageA(form_, WM_CLOSE, 0, 0);
  const auto firstExit = mirrowen_.WaitExit(5000);
  ASSERT_TRUE(firstExit.has_value()) << "the first copy did not end";
  EXPECT_EQ(*firstExit, 0u);

  ASSERT_TRUE(StartMirrowen());
  EXPECT_TRUE(WaitTrayIconCount(1));
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(mirrowen_.WaitExit(1000).has_value()) << "the new start took itself for a second copy";
}

// A first copy that does not answer (its thread stopped) cannot hold up a later start: the
// hand-over gives up within its bound, and the later start still ends with 0.
TEST_F(StartupTest, SecondStartEndsWhenTheFirstCopyIsHung) {
  ASSERT_TRUE(StartMirrowen());
  ASSERT_TRUE(WaitTrayIconCount(1));
  HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, GetWindowThreadProcessId(form_, nullptr));
  ASSERT_NE(thread, nullptr);
  ASSERT_NE(SuspendThread(thread), static_cast<DWORD>(-1));

  const ULONGLONG startedAt = GetTickCount64();
  ChildProcess second = ChildProcess::Start(MirrowenExe());
  ASSERT_TRUE(second.Started());
  // The hand-over waits 5 s at most; the bound here only tells a hang from a slow start.
  const std::optional<DWORD> code = second.WaitExit(20000);
  std::printf("hung first copy: the later start ended after %llu ms\n", GetTickCount64() - startedAt);
  ResumeThread(thread);
  CloseHandle(thread);
  ASSERT_TRUE(code.has_value()) << "the later start hangs on the hung first copy";
  EXPECT_EQ(*code, 0u);

  // Awake again, the first copy goes on as it was.
  DWORD_PTR ignored = 0;
  EXPECT_TRUE(SendMessageTimeoutA(form_, WM_NULL, 0, 0, SMTO_NORMAL, Scaled(2000), &ignored));
  EXPECT_TRUE(ShowFromTray());
}

// The hand-over finds Mirrowen by its class and its caption, and by the class alone only when no
// window has both.
struct HandOverCase {
  const char* name;
  bool otherWindowInFront;  // another program's "TForm1" window, on top of the Z order
  bool captionChanged;      // Mirrowen's window does not read "Mirrowen"
};

class HandOverTest : public StartupTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOverTest, SecondStartShowsMirrowensWindow) {
  ASSERT_TRUE(StartMirrowen());
  ASSERT_TRUE(WaitTrayIconCount(1));
  if (GetParam().captionChanged) {
    DWORD_PTR ignored = 0;
    ASSERT_TRUE(SendMessageTimeoutA(form_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Renamed"), SMTO_ABORTIFHUNG,
                                    Scaled(2000), &ignored));
  }
  // Another program's window of the same class, the default of a form framework.
  std::optional<TestWindow> other;
  if (GetParam().otherWindowInFront) {
    other.emplace("TForm1", "Form1");
    ASSERT_TRUE(other->BringToFront());
    ASSERT_EQ(FindWindowA("TForm1", nullptr), other->Window()) << "the other window is not first in the Z order";
  }

  ChildProcess second = ChildProcess::Start(MirrowenExe());
  ASSERT_TRUE(second.Started());
  std::optional<DWORD> code;
  WaitUntil([&] {
    TestWindow::Pump();
    return (code = second.WaitExit(0)).has_value();
  }, 10000);
  ASSERT_TRUE(code.has_value()) << "the second copy did not end";
  EXPECT_EQ(*code, 0u);
  EXPECT_TRUE(WaitUntil([&] { return Shown(); })) << "Mirrowen's window did not come up";
  if (other) {
    EXPECT_EQ(other->Received(kWmRestoreApp), 0) << "the hand-over went to the other program";
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, HandOverTest,
                         ::testing::Values(HandOverCase{"AnotherProgramsTForm1InFront", true, false},
                                           HandOverCase{"OwnCaptionChanged", false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(StartupTest, MutexWithoutAMainWindowEndsAtOnceWithZero) {
  // The test holds the mutex itself, as a first copy does while it is still starting.
  HANDLE mutex = CreateMutexA(nullptr, TRUE, "Quillmere");
  ASSERT_NE(mutex, nullptr);
  ASSERT_EQ(GetLastError(), 0u) << "the mutex already existed";

  const SecondCopy second = RunSecondCopy();
  CloseHandle(mutex);
  ASSERT_TRUE(second.exitCode.has_value()) << "it did not end";
  EXPECT_EQ(*second.exitCode, 0u);
  EXPECT_FALSE(second.hadWindow);
  EXPECT_EQ(TrayIconCount(), 0);
}

// A first copy that runs elevated, or as another user in the session, owns a mutex the later
// start may not open (CreateMutexA fails with 5, ERROR_ACCESS_DENIED): the later start hands
// over to it all the same and ends with 0, without a window or an icon of its own.
TEST_F(StartupTest, AMutexThatDeniesTheLaterStartStillMeansACopyRuns) {
  SECURITY_ATTRIBUTES denyAll{sizeof denyAll, nullptr, FALSE};
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA("D:(D;;GA;;;WD)", SDDL_REVISION_1,
                                                                   &denyAll.lpSecurityDescriptor, nullptr));
  HANDLE mutex = CreateMutexA(&denyAll, TRUE, "Quillmere");
  LocalFree(denyAll.lpSecurityDescriptor);
  ASSERT_NE(mutex, nullptr);
  // The running copy's main window, as the later start looks for it.
  TestWindow running("TForm1", "Mirrowen");

  ChildProcess second = ChildProcess::Start(MirrowenExe());
  ASSERT_TRUE(second.Started());
  bool hadWindow = false;
  std::optional<DWORD> code;
  WaitUntilMs([&] {
    TestWindow::Pump();
    if (FindTopWindow("TForm1", second.Pid()) != nullptr) hadWindow = true;
    return (code = second.WaitExit(0)).has_value();
  }, StartWaitMs(), 1);
  CloseHandle(mutex);
  ASSERT_TRUE(code.has_value()) << "the later start runs as a second copy";
  EXPECT_EQ(*code, 0u);
  EXPECT_FALSE(hadWindow);
  EXPECT_EQ(running.Received(kWmRestoreApp), 1);
  EXPECT_EQ(TrayIconCount(), 0);
}

}  // namespace
}  // namespace e2e
