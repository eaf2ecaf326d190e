// The session worker against the stand-in session manager, registered in the Wine prefix as the
// system's class: what it reads, what each command calls, and how it stays responsive when the
// manager fails, completes late or never, loses its session or sends no events.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "player/PlayerProtocol.h"
#include "player/session/MediaSessionWorker.h"
#include "testkit/SessionStandIn.h"
#include "testkit/Wait.h"

namespace mirrowen {
namespace {

using testkit::BumpStandIn;
using testkit::RegisterStandIn;
using testkit::ResetStandIn;
constexpr std::int64_t kSecond = testkit::kSessionSecond;
const auto& TheBlock = testkit::StandInBlock;
const auto& SetSession = testkit::SetStandInSession;
int Calls(const char* name) { return testkit::StandInCalls(name); }

bool ShowsTitle(const MediaSessionWorker& worker, const std::string& title) {
  return testkit::WaitUntil([&] {
    const std::optional<MediaSessionState> state = worker.Current();
    return state && state->title == title;
  });
}

const char* const kCommandCalls[] = {"Session.TrySkipPreviousAsync", "Session.TryPlayAsync",
                                     "Session.TryTogglePlayPauseAsync", "Session.TryPauseAsync",
                                     "Session.TryStopAsync", "Session.TrySkipNextAsync"};

class MediaSessionWorkerTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetStandIn();
    ASSERT_TRUE(RegisterStandIn(true));
  }
  void TearDown() override {
    worker.reset();
    RegisterStandIn(false);
    // Every operation the worker started was completed or closed.
    const int handed = Calls("AsyncOperationManager.put_Completed") +
                       Calls("AsyncOperationMediaProperties.put_Completed") +
                       Calls("AsyncOperationBoolean.put_Completed");
    EXPECT_EQ(Calls("AsyncInfo.Close"), handed);
  }
  void Bump() { BumpStandIn(); }
  // Waits for n more fresh looks at the current session.
  bool Looks(int n) {
    const int seen = Calls("Manager.GetCurrentSession");
    return testkit::WaitUntil([&] { return Calls("Manager.GetCurrentSession") >= seen + n; });
  }

  std::unique_ptr<MediaSessionWorker> worker;
};

TEST_F(MediaSessionWorkerTest, NoRegisteredManagerStartsNoWorker) {
  ASSERT_TRUE(RegisterStandIn(false));
  EXPECT_EQ(MediaSessionWorker::Start(), nullptr);
  EXPECT_EQ(TheBlock().callCount, 0u);
}

TEST_F(MediaSessionWorkerTest, ReadsTheCurrentSessionAndItsChanges) {
  worker = MediaSessionWorker::Start();
  ASSERT_NE(worker, nullptr);
  ASSERT_TRUE(ShowsTitle(*worker, "Intro"));
  const MediaSessionState state = *worker->Current();
  EXPECT_EQ(state.appId, "Spotify.exe");
  EXPECT_EQ(state.artist, "The xx");
  EXPECT_EQ(state.album, "Album");
  EXPECT_EQ(state.playback, SessionPlayback::Playing);
  EXPECT_TRUE(state.playPauseToggleEnabled);
  ASSERT_TRUE(state.hasTimeline);
  EXPECT_EQ(state.timeline.end, 245 * kSecond);
  EXPECT_EQ(state.timeline.position, 83 * kSecond);
  EXPECT_EQ(state.timeline.lastUpdated, TheBlock().script.sessions[0].lastUpdated);
  SetSession(0, "Spotify.exe", "", "Angels", 5);
  Bump();
  ASSERT_TRUE(ShowsTitle(*worker, "Angels"));
  EXPECT_EQ(worker->Current()->playback, SessionPlayback::Paused);
  // The worker's look once a second may find the change before the stand-in's events arrive.
  EXPECT_TRUE(testkit::WaitUntil([] { return Calls("CurrentSessionChangedHandler.Invoke") > 0; }));
  EXPECT_TRUE(testkit::WaitUntil([] { return Calls("MediaPropertiesChangedHandler.Invoke") > 0; }));
  // Another player's session becomes the current one, then none is.
  TheBlock().script.sessionCount = 2;
  SetSession(1, "C:\\Apps\\foobar2000.exe", "Low", "Lullaby", 3);
  TheBlock().script.current = 1;
  Bump();
  ASSERT_TRUE(ShowsTitle(*worker, "Lullaby"));
  EXPECT_EQ(worker->Current()->appId, "C:\\Apps\\foobar2000.exe");
  TheBlock().script.current = -1;
  Bump();
  EXPECT_TRUE(testkit::WaitUntil([&] { return !worker->Current(); }));
}

TEST_F(MediaSessionWorkerTest, EachCommandCallsItsMethodOnce) {
  struct Case {
    std::uint32_t command;
    std::int32_t toggle, playback;
    const char* call;
  };
  const Case cases[] = {
      {PC_PREVIOUS, 1, 4, "Session.TrySkipPreviousAsync"}, {PC_PLAY, 1, 5, "Session.TryPlayAsync"},
      {PC_PAUSE, 1, 4, "Session.TryTogglePlayPauseAsync"}, {PC_PAUSE, 0, 4, "Session.TryPauseAsync"},
      {PC_PAUSE, 0, 5, "Session.TryPlayAsync"},            {PC_STOP, 1, 4, "Session.TryStopAsync"},
      {PC_NEXT, 1, 4, "Session.TrySkipNextAsync"},
  };
  worker = MediaSessionWorker::Start();
  ASSERT_NE(worker, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    TheBlock().script.sessions[0].toggleEnabled = c.toggle;
    TheBlock().script.sessions[0].playback = c.playback;
    Bump();
    ASSERT_TRUE(testkit::WaitUntil([&] {
      const std::optional<MediaSessionState> state = worker->Current();
      return state && state->playPauseToggleEnabled == (c.toggle != 0) &&
             static_cast<std::int32_t>(state->playback) == c.playback;
    }));
    int before[std::size(kCommandCalls)];
    for (std::size_t i = 0; i < std::size(kCommandCalls); ++i) before[i] = Calls(kCommandCalls[i]);
    worker->Command(c.command);
    ASSERT_TRUE(testkit::WaitUntil([&] { return Calls(c.call) > 0 && Looks(1); }));
    for (std::size_t i = 0; i < std::size(kCommandCalls); ++i) {
      EXPECT_EQ(Calls(kCommandCalls[i]) - before[i], std::strcmp(kCommandCalls[i], c.call) == 0) << kCommandCalls[i];
    }
  }
  // Open File(s) has no meaning for a session: the Next after it is the only call.
  int before[std::size(kCommandCalls)];
  for (std::size_t i = 0; i < std::size(kCommandCalls); ++i) before[i] = Calls(kCommandCalls[i]);
  worker->Command(PC_OPENFILES);
  worker->Command(PC_NEXT);
  ASSERT_TRUE(testkit::WaitUntil([&] { return Calls("Session.TrySkipNextAsync") > before[5]; }));
  ASSERT_TRUE(Looks(1));
  for (std::size_t i = 0; i < std::size(kCommandCalls); ++i) {
    EXPECT_EQ(Calls(kCommandCalls[i]) - before[i], i == 5 ? 1 : 0) << kCommandCalls[i];
  }
}

// A manager that cannot be had: no session ever, and nothing after the failed call.
TEST_F(MediaSessionWorkerTest, AManagerThatFailsGivesNoSessions) {
  struct Case {
    const char* name;
    std::uint32_t failures;
    std::int32_t completion, delayMs;
    const char* lastCall;  // waited for: after it the worker gives up
  };
  const Case cases[] = {
      {"activation refused", stand_in::kFailActivation, stand_in::kCompleteAtOnce, 0, "DllGetActivationFactory"},
      {"request fails", stand_in::kFailRequest, stand_in::kCompleteAtOnce, 0, "ManagerStatics.RequestAsync"},
      {"request never completes", 0, stand_in::kCompleteNever, 0, "AsyncInfo.Close"},
      {"request completes too late", 0, stand_in::kCompleteLater, 1500, "AsyncInfo.Close"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    TheBlock().script.failures = c.failures;
    TheBlock().script.completion = c.completion;
    TheBlock().script.completionDelayMs = c.delayMs;
    worker = MediaSessionWorker::Start();
    ASSERT_NE(worker, nullptr);
    ASSERT_TRUE(testkit::WaitUntil([&] { return Calls(c.lastCall) > 0; }));
    worker->Command(PC_PLAY);
    Sleep(1500);  // a look would have come by now
    EXPECT_FALSE(worker->Current());
    EXPECT_EQ(Calls("Manager.GetCurrentSession"), 0);
    EXPECT_EQ(Calls("Session.TryPlayAsync"), 0);
    TearDown();
  }
}

TEST_F(MediaSessionWorkerTest, OperationsThatCompleteLaterOnAnotherThreadAreWaitedFor) {
  TheBlock().script.completion = stand_in::kCompleteLater;
  TheBlock().script.completionDelayMs = 300;
  worker = MediaSessionWorker::Start();
  ASSERT_NE(worker, nullptr);
  ASSERT_TRUE(ShowsTitle(*worker, "Intro"));
  const int before = Calls("Session.TrySkipNextAsync");
  worker->Command(PC_NEXT);
  EXPECT_TRUE(testkit::WaitUntil([&] { return Calls("Session.TrySkipNextAsync") == before + 1; }));
}

// While the worker waits out an operation that never completes, the last state is there to read
// and commands are taken at once.
TEST_F(MediaSessionWorkerTest, AnOperationThatNeverCompletesLeavesTheLastState) {
  worker = MediaSessionWorker::Start();
  ASSERT_NE(worker, nullptr);
  ASSERT_TRUE(ShowsTitle(*worker, "Intro"));
  TheBlock().script.completion = stand_in::kCompleteNever;
  SetSession(0, "Spotify.exe", "The xx", "Angels", 4);
  Bump();
  for (int i = 0; i < 3; ++i) worker->Command(PC_NEXT);
  ASSERT_TRUE(testkit::WaitUntil([&] { return Calls("AsyncInfo.Cancel") >= 2; }));
  EXPECT_EQ(worker->Current()->title, "Intro");
  EXPECT_EQ(worker->Current()->playback, SessionPlayback::Playing);
  TheBlock().script.completion = stand_in::kCompleteAtOnce;
  EXPECT_TRUE(ShowsTitle(*worker, "Angels"));
}

TEST_F(MediaSessionWorkerTest, ASessionThatVanishesLeavesTheLastState) {
  worker = MediaSessionWorker::Start();
  ASSERT_NE(worker, nullptr);
  ASSERT_TRUE(ShowsTitle(*worker, "Intro"));
  TheBlock().script.failures = stand_in::kVanishingSession;
  SetSession(0, "Spotify.exe", "The xx", "Angels", 5);
  Bump();
  ASSERT_TRUE(Looks(2));
  EXPECT_EQ(worker->Current()->title, "Intro");
  worker->Command(PC_STOP);  // its call fails; nothing else happens
  ASSERT_TRUE(Looks(2));
  TheBlock().script.failures = 0;
  EXPECT_TRUE(ShowsTitle(*worker, "Angels"));
}

// Events that never come: the look about once a second still finds every change.
TEST_F(MediaSessionWorkerTest, WithoutEventsTheLookFindsChanges) {
  TheBlock().script.failures = stand_in::kNoEvents;
  TheBlock().script.current = -1;
  worker = MediaSessionWorker::Start();
  ASSERT_NE(worker, nullptr);
  ASSERT_TRUE(Looks(2));
  EXPECT_FALSE(worker->Current());
  TheBlock().script.current = 0;
  ASSERT_TRUE(ShowsTitle(*worker, "Intro"));
  SetSession(0, "Spotify.exe", "The xx", "Angels", 5);
  EXPECT_TRUE(ShowsTitle(*worker, "Angels"));
  EXPECT_EQ(Calls("CurrentSessionChangedHandler.Invoke"), 0);
}

}  // namespace
}  // namespace mirrowen
