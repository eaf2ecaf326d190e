// Mirrowen with the system's media session as its source: the stand-in session manager
// registered in the prefix, a player window started beside it or not.
#include <gtest/gtest.h>

#include <string>

#include "player/PlayerProtocol.h"
#include "support/Harness.h"
#include "support/MirrowenFixture.h"
#include "testkit/SessionStandIn.h"

namespace e2e {
namespace {

using namespace mirrowen;

class MediaSessionTest : public MirrowenTest {
 protected:
  void SetUp() override {
    MirrowenTest::SetUp();
    ResetStandIn();
    ASSERT_TRUE(RegisterStandIn(true));
  }
  void TearDown() override {
    MirrowenTest::TearDown();
    RegisterStandIn(false);
  }

  ::testing::AssertionResult StartWithSession() {
    if (auto started = StartMirrowen(); !started) return started;
    return FindPanel();
  }
  bool Caption(const char* caption) const {
    return WaitUntil([&] { return FindChild(form_, "BUTTON", caption) != nullptr; });
  }
  bool Responsive() const {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutA(form_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 300, &ignored) != 0;
  }
  void PostHotKey(WPARAM id) const { PostMessageA(form_, WM_HOTKEY, id, 0); }
};

TEST_F(MediaSessionTest, ASessionAloneFillsThePanel) {
  ASSERT_TRUE(StartWithSession());
  ASSERT_TRUE(ShowFromTray());
  ASSERT_TRUE(WaitUntil([&] { return panel_->Read().title == "The xx - Intro"; })) << panel_->Read();
  EXPECT_TRUE(Caption("Media status"));
  const PanelTexts texts = panel_->Read();
  EXPECT_EQ(texts.glyph, "4");
  EXPECT_EQ(texts.stream, "Spotify");
  EXPECT_EQ(texts.playlist, "");
  EXPECT_GE(texts.time, " 01:23");
  // The session set its position once; the time moves on while it plays.
  EXPECT_TRUE(WaitUntil([&] { return panel_->Read().time >= " 01:26"; }, 6000)) << panel_->Read();
  // Paused: the pause glyph, and the time stays.
  StandInBlock().script.sessions[0].playback = 5;
  BumpStandIn();
  ASSERT_TRUE(WaitUntil([&] { return panel_->Read().glyph == ";"; })) << panel_->Read();
  EXPECT_EQ(panel_->Read().time, " 01:23");
}

TEST_F(MediaSessionTest, EachHotKeyReachesItsSessionMethodOnce) {
  struct Case {
    WPARAM hotKey;
    const char* call;  // nullptr: none of the session's commands
  };
  const Case cases[] = {{1, "Session.TrySkipPreviousAsync"}, {2, "Session.TryPlayAsync"},
                        {3, "Session.TryTogglePlayPauseAsync"}, {4, "Session.TryStopAsync"},
                        {5, "Session.TrySkipNextAsync"}};
  const char* const all[] = {"Session.TrySkipPreviousAsync", "Session.TryPlayAsync",
                             "Session.TryTogglePlayPauseAsync", "Session.TryPauseAsync",
                             "Session.TryStopAsync", "Session.TrySkipNextAsync"};
  ASSERT_TRUE(StartWithSession());
  ASSERT_TRUE(Caption("Media status"));
  // Open File(s) does nothing for a session.
  PostHotKey(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    PostHotKey(c.hotKey);
    ASSERT_TRUE(WaitUntil([&] { return StandInCalls(c.call) > 0; }));
    EXPECT_TRUE(Responsive());
  }
  Sleep(1500);  // a second command would have come by now
  for (const char* call : all) EXPECT_EQ(StandInCalls(call), std::string(call) == "Session.TryPauseAsync" ? 0 : 1) << call;
}

// Every WinRT call goes through the worker: the window thread's ticks, hot keys and buttons
// make none, however the session changes.
TEST_F(MediaSessionTest, TheWindowThreadMakesNoSessionCall) {
  ASSERT_TRUE(StartWithSession());
  ASSERT_TRUE(ShowFromTray());
  ASSERT_TRUE(WaitUntil([&] { return panel_->Read().title == "The xx - Intro"; })) << panel_->Read();
  const DWORD windowThread = GetWindowThreadProcessId(form_, nullptr);
  for (WPARAM hotKey = 1; hotKey <= 8; ++hotKey) PostHotKey(hotKey);
  for (const char* caption : {"Previous", "Play", "Pause", "Stop", "Next"}) {
    HWND button = FindChild(form_, "BUTTON", caption);
    ASSERT_NE(button, nullptr) << caption;
    DWORD_PTR ignored = 0;
    ASSERT_TRUE(SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored)) << caption;
  }
  ASSERT_TRUE(WaitUntil([] { return StandInCalls("Session.TrySkipNextAsync") == 2; }));
  SetStandInSession(0, "Spotify.exe", "The xx", "VCR", 5);
  BumpStandIn();
  ASSERT_TRUE(WaitUntil([&] { return panel_->Read().title == "The xx - VCR"; })) << panel_->Read();
  Sleep(1200);  // six ticks and a look at the sessions
  EXPECT_EQ(StandInCallsOnThread(windowThread), 0u);
  EXPECT_GT(StandInCallsOffThread(windowThread), 0u);
}

TEST_F(MediaSessionTest, APlayerWindowTakesOverAndTheSessionComesBack) {
  ASSERT_TRUE(StartWithSession());
  ASSERT_TRUE(WaitUntil([&] { return panel_->Read().title == "The xx - Intro"; })) << panel_->Read();
  ASSERT_TRUE(StartPlayer());
  ASSERT_TRUE(Caption("Winamp status"));
  EXPECT_TRUE(WaitUntil([&] { return panel_->Read().title != "The xx - Intro"; })) << panel_->Read();
  // A command goes to the player window now, not to the session.
  PostHotKey(5);
  ASSERT_TRUE(script_->WaitForCommands(1, 3000));
  EXPECT_EQ(script_->Commands().back().id, PC_NEXT);
  EXPECT_EQ(StandInCalls("Session.TrySkipNextAsync"), 0);
  script_.reset();
  player_.Kill();
  EXPECT_TRUE(Caption("Media status"));
  EXPECT_TRUE(WaitUntil([&] { return panel_->Read().title == "The xx - Intro"; })) << panel_->Read();
}

// Each failure of the session manager leaves the window answering throughout, and the panel at
// "no player" or at the session's last state.
TEST_F(MediaSessionTest, FailuresLeaveMirrowenResponsive) {
  struct Case {
    const char* name;
    std::uint32_t failures;
    std::int32_t completion, current;
    const char* glyph;  // what the panel shows once the failure is in place
  };
  const Case cases[] = {
      {"request fails", stand_in::kFailRequest, stand_in::kCompleteAtOnce, 0, "+"},
      {"request never completes", 0, stand_in::kCompleteNever, 0, "+"},
      {"no current session", 0, stand_in::kCompleteAtOnce, -1, "+"},
      {"events never come", stand_in::kNoEvents, stand_in::kCompleteLater, 0, "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetStandIn();
    StandInBlock().script.failures = c.failures;
    StandInBlock().script.completion = c.completion;
    StandInBlock().script.completionDelayMs = 200;
    StandInBlock().script.current = c.current;
    ASSERT_TRUE(StartWithSession());
    for (int i = 0; i < 10; ++i) {
      ASSERT_TRUE(Responsive()) << i;
      PostHotKey(5);
      Sleep(250);
    }
    EXPECT_EQ(panel_->Read().glyph, c.glyph) << panel_->Read();
    mirrowen_.Kill();
    ASSERT_TRUE(WaitUntil([] { return FindTopWindow("TForm1") == nullptr; }));
  }
  // A session that vanishes while it is read: the last state stays.
  ResetStandIn();
  ASSERT_TRUE(StartWithSession());
  ASSERT_TRUE(WaitUntil([&] { return panel_->Read().title == "The xx - Intro"; })) << panel_->Read();
  StandInBlock().script.failures = stand_in::kVanishingSession;
  SetStandInSession(0, "Spotify.exe", "The xx", "Angels", 5);
  BumpStandIn();
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(Responsive()) << i;
    PostHotKey(5);
    Sleep(250);
  }
  EXPECT_EQ(panel_->Read().title, "The xx - Intro");
}

}  // namespace
}  // namespace e2e
