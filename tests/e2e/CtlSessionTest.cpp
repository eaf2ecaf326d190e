// mirrowenctl.exe on the system's media sessions: the stand-in session manager registered in the
// prefix, a demo player window started beside it or not.
#include <gtest/gtest.h>

#include <string>

#include "player/PlayerProtocol.h"
#include "support/Ctl.h"
#include "support/Harness.h"
#include "support/Json.h"
#include "testkit/SessionStandIn.h"
#include "testkit/PlayerScript.h"

namespace e2e {
namespace {

using namespace mirrowen;

// The full id fills the second column of list, and the shorter Microsoft.ZuneMusic is the name
// shown as the player. The tests pass both forms to -p.
constexpr char kZune[] = "Microsoft.ZuneMusic_8wekyb3d8bbwe!Microsoft.ZuneMusic";

// The script and the call log sit in one StandInBlock that the test changes and the mirrowenctl
// runs are judged by, so each test starts from a reset block and a fresh registration.
class CtlSessionTest : public ::testing::Test {
 protected:
  // Two sessions: Spotify playing (the current one) and the Media Player app paused, no artist.
  void SetUp() override {
    // The reset comes first because it also supplies session 0: nothing below sets it, yet the
    // tests expect Spotify with "The xx - Intro" there.
    ResetStandIn();
    StandInBlock().script.sessionCount = 2;
    SetStandInSession(1, kZune, "", "Song", 5);
    // Without a toggle, pause on this paused session has to fall back to TryPlayAsync, which the
    // command test checks.
    StandInBlock().script.sessions[1].toggleEnabled = 0;
    ASSERT_TRUE(RegisterStandIn(true));
  }
  // GoogleTest runs this even after a failed assertion in SetUp or the test, so the registration
  // does not outlast the test.
  void TearDown() override { RegisterStandIn(false); }
  // Only the count goes back to zero; the scripted sessions stay as they are.
  static void ClearLog() { StandInBlock().callCount = 0; }
};

TEST_F(CtlSessionTest, StatusMetadataListAndThePlayerByName) {
  struct Case {
    const wchar_t* args;
    DWORD exit;
    const char* out;
    const char* err;
  };
  const std::string zune = kZune;
  const std::string list = "Spotify\tSpotify.exe\tThe xx - Intro\r\nMicrosoft.ZuneMusic\t" + zune + "\tSong\r\n";
  // Widening char by char is enough because the id is plain ASCII. The string is a named local,
  // like list, since the table keeps only raw pointers into both.
  const std::wstring byId = L"metadata title -p " + std::wstring(zune.begin(), zune.end());
  // Names match without regard to case, and either the short name or the whole id will do. A name
  // that fits no session gives exit 1 even though another session is playing.
  const Case cases[] = {
      {L"status", 0, "Playing\r\n", ""},
      {L"metadata title", 0, "The xx - Intro\r\n", ""},
      {L"metadata player", 0, "Spotify\r\n", ""},
      {L"metadata length", 0, "4:05\r\n", ""},
      {L"status -p microsoft.zunemusic", 0, "Paused\r\n", ""},
      {byId.c_str(), 0, "Song\r\n", ""},
      {L"status -p spotify.exe", 0, "Playing\r\n", ""},
      {L"status -p winamp", 1, "", "No player found\r\n"},
      {L"list", 0, list.c_str(), ""},
      {L"list -p Spotify", 0, "Spotify\tSpotify.exe\tThe xx - Intro\r\n", ""},
      {L"open", 4, "", "A media session has no Open File(s) dialog\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.args, c.args + wcslen(c.args)));
    const CtlResult result = RunCtl(c.args);
    EXPECT_EQ(result.exit, c.exit);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
}

// The keys a session gives are filled, the player window's own ones are null; the position moves on.
TEST_F(CtlSessionTest, MetadataAsTextAndJson) {
  const CtlResult json = RunCtl(L"metadata --json");
  ASSERT_EQ(json.exit, 0u) << json.err;
  const auto object = ParseJsonObject(json.out.substr(0, json.out.find("\r\n")));
  ASSERT_TRUE(object) << json.out;
  const auto text = [&](const char* key) { return object->at(key).text; };
  EXPECT_EQ(text("status"), "Playing");
  EXPECT_EQ(text("title"), "The xx - Intro");
  EXPECT_EQ(text("player"), "Spotify");
  EXPECT_EQ(text("length_s"), "245");
  // The session is playing, so its position has moved on from the scripted 1:23 by an unknown
  // amount. The test takes a range: at least 83000 ms, and less than the length of 245 s.
  EXPECT_GE(std::stoi(text("position_ms")), 83000);
  EXPECT_LT(std::stoi(text("position_ms")), 245000);
  for (const char* key : {"bitrate", "samplerate", "channels", "track", "tracks"}) {
    EXPECT_EQ(object->at(key).kind, JsonValue::Kind::Null) << key;
  }
  const CtlResult lines = RunCtl(L"metadata -p Microsoft.ZuneMusic");
  ASSERT_EQ(lines.exit, 0u) << lines.err;
  // Paused, the position stands still and can be compared exactly: 4:05 less 1:23 is 245 - 83 =
  // 162 s, or 2:42. Keys that are null in JSON are empty here.
  for (const char* line : {"status: Paused\r\n", "title: Song\r\n", "position: 1:23\r\n", "remaining: 2:42\r\n",
                           "bitrate: \r\n", "track: \r\n", "player: Microsoft.ZuneMusic"}) {
    EXPECT_NE(lines.out.find(line), std::string::npos) << line << " in " << lines.out;
  }
}

// Each command reaches the session's method once; volume and open reach none of them.
TEST_F(CtlSessionTest, EachCommandReachesItsSessionMethodOnce) {
  // Each case counts all of these, so a command that calls a second method besides its own fails
  // too.
  const char* const methods[] = {"Session.TrySkipPreviousAsync", "Session.TryPlayAsync",
                                 "Session.TryTogglePlayPauseAsync", "Session.TryPauseAsync",
                                 "Session.TryStopAsync", "Session.TrySkipNextAsync"};
  struct Case {
    const wchar_t* args;
    DWORD exit;
    const char* call;  // nullptr: none of the session's methods
  };
  const Case cases[] = {
      {L"previous", 0, "Session.TrySkipPreviousAsync"},
      {L"play", 0, "Session.TryPlayAsync"},
      {L"pause", 0, "Session.TryTogglePlayPauseAsync"},
      {L"play-pause", 0, "Session.TryTogglePlayPauseAsync"},
      {L"stop", 0, "Session.TryStopAsync"},
      {L"next", 0, "Session.TrySkipNextAsync"},
      // No toggle offered, paused: pause resumes.
      {L"pause -p Microsoft.ZuneMusic", 0, "Session.TryPlayAsync"},
      {L"next -p Microsoft.ZuneMusic", 0, "Session.TrySkipNextAsync"},
      {L"volume-up", 0, nullptr},
      {L"volume-down", 0, nullptr},
      {L"open", 4, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.args, c.args + wcslen(c.args)));
    // Without this, play-pause would be charged with the toggle that pause made just before it.
    ClearLog();
    const CtlResult result = RunCtl(c.args);
    EXPECT_EQ(result.exit, c.exit) << result.err;
    for (const char* method : methods) {
      // The null check comes first, so the string is never compared with a null pointer; a case
      // without a method expects 0 for every name.
      EXPECT_EQ(StandInCalls(method), c.call && std::string(method) == c.call ? 1 : 0) << method;
    }
  }
}

// Every operation is bounded: a manager that fails or never answers, or no session, is no player.
TEST_F(CtlSessionTest, AFailingSessionManagerIsNoPlayer) {
  struct Case {
    const char* name;
    std::uint32_t failures;
    std::int32_t completion, current;
    DWORD exit;
  };
  const Case cases[] = {
      {"activation refused", stand_in::kFailActivation, stand_in::kCompleteAtOnce, 0, 1},
      {"request fails", stand_in::kFailRequest, stand_in::kCompleteAtOnce, 0, 1},
      {"request never completes", 0, stand_in::kCompleteNever, 0, 1},
      {"no current session", 0, stand_in::kCompleteAtOnce, -1, 1},
      {"completes later on another thread", 0, stand_in::kCompleteLater, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row sets all the fields it varies, so no failure carries over into the next one.
    StandInBlock().script.failures = c.failures;
    StandInBlock().script.completion = c.completion;
    StandInBlock().script.completionDelayMs = 200;
    StandInBlock().script.current = c.current;
    // When the request never completes, exit 1 and the message can come only from a program that
    // stopped waiting by itself. The delayed completion must still be waited for and gives exit 0.
    const CtlResult status = RunCtl(L"status", 8000);
    EXPECT_EQ(status.exit, c.exit);
    EXPECT_EQ(status.out, c.exit == 0 ? "Playing\r\n" : "");
    EXPECT_EQ(status.err, c.exit == 0 ? "" : "No player found\r\n");
  }
}

// A follow writes the session's title to the file and follows its change.
TEST_F(CtlSessionTest, AFollowWritesTheSessionsTitleAndFollowsAChange) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  // The process id keeps test processes that run at the same time off each other's file.
  const std::wstring file = std::wstring(temp) + L"mirrowenctl-session-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
  CtlProcess follow(L"metadata title -F -o \"" + file + L"\"", CtlStart{true, false});
  ASSERT_TRUE(follow.Started());
  // A file that is not there yet compares as unequal, so the wait also covers the time before the
  // first write.
  EXPECT_TRUE(WaitUntil([&] { return ReadWholeFile(file) == std::optional<std::string>("The xx - Intro"); }, 8000))
      << ReadWholeFile(file).value_or("(none)");
  // Only the title changes; the artist stays, hence "The xx - Crystalised". The copy is cut to the
  // field's size and always terminated.
  lstrcpynA(StandInBlock().script.sessions[0].title, "Crystalised", stand_in::kTextBytes);
  // Comes after the copy, so that whoever reacts to the bump finds the new title complete.
  BumpStandIn();
  EXPECT_TRUE(WaitUntil([&] { return ReadWholeFile(file) == std::optional<std::string>("The xx - Crystalised"); }, 8000))
      << ReadWholeFile(file).value_or("(none)");
  ASSERT_TRUE(follow.CtrlC());
  EXPECT_EQ(follow.WaitExit(5000), 0u);
  // Deleted only after the exit, because a follow that ends writes its stopped text and could
  // create the file anew.
  DeleteFileW(file.c_str());
}

// A player window beside a session wins, and the session manager is never loaded for it.
TEST_F(CtlSessionTest, APlayerWindowBesideASessionWins) {
  // Paused, while the current session plays, so the status alone tells which of the two answered.
  ChildProcess player = ChildProcess::Start(ExePath("demo-player.exe"), "--paused --fixed-clock");
  ASSERT_TRUE(player.Started());
  std::optional<PlayerScript> script = PlayerScript::Attach(player.Pid());
  ASSERT_TRUE(script);
  ASSERT_TRUE(script->SetText("1. One - Winamp"));
  ClearLog();
  EXPECT_EQ(RunCtl(L"status").out, "Paused\r\n");
  EXPECT_EQ(RunCtl(L"metadata title").out, "One\r\n");
  ASSERT_TRUE(script->Reset());
  EXPECT_EQ(RunCtl(L"next").exit, 0u);
  EXPECT_EQ(script->CommandCount(), 1u);
  // Has to stand before list, which asks for the sessions as well. The count covers the three runs
  // since ClearLog.
  EXPECT_EQ(StandInCalls("DllGetActivationFactory"), 0);
  // list names both.
  const CtlResult list = RunCtl(L"list");
  // Position 0 means the window's line comes first, with its process id in the column where a
  // session has its id.
  EXPECT_EQ(list.out.find("demo-player.exe\t" + std::to_string(player.Pid()) + "\tOne\r\n"), 0u) << list.out;
  EXPECT_NE(list.out.find("Spotify\tSpotify.exe\tThe xx - Intro\r\n"), std::string::npos) << list.out;
  // A player window left open would win over the sessions in any test that follows.
  player.Kill();
}

}  // namespace
}  // namespace e2e
