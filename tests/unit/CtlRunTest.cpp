/*
 * Runs whole command lines through the real parser and RunCtl, with fakes for the player window,
 * the process list, the media sessions and the host. World ties these together; a test bends the
 * fakes, calls Run and compares exit status, output, errors and writes. Time in a follow moves
 * only inside the fake host's Wait, which also changes the player on schedule, so every expected
 * write time is exact. One-shot runs come first, then follows, then media sessions standing in for
 * a missing window player.
 */
#include "ctl/Run.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakePlayer.h"
#include "player/PlayerProtocol.h"

namespace mirrowen::ctl {
namespace {

// Its window list is separate from the window the fake player itself reports; a test that wants no
// player at all must clear both.
class FakeDirectory : public PlayerDirectory {
 public:
  std::vector<PlayerWindow> windows;
  std::vector<PlayerWindow> PlayerWindows() override { return windows; }
  // Only process 4321 has a name; any other yields the empty string.
  std::string ProcessFileName(std::uint32_t process) override { return process == 4321 ? "Winamp.exe" : ""; }
};

// Sessions from a list, the first the current one; the calls and actions noted.
class FakeSessions : public SessionDirectory {
 public:
  std::vector<MediaSessionState> sessions;
  int calls = 0;
  // What Act returns. The action is noted in acts either way, so a refused one can still be
  // checked.
  bool takes = true;
  std::vector<std::pair<std::string, SessionAction>> acts;
  std::optional<MediaSessionState> Current() override {
    ++calls;
    if (sessions.empty()) return std::nullopt;
    return sessions.front();
  }
  std::vector<MediaSessionState> Sessions() override {
    ++calls;
    return sessions;
  }
  bool Act(const std::string& appId, SessionAction action) override {
    ++calls;
    acts.push_back({appId, action});
    return takes;
  }
  // Not counted in calls, so a test that expects no calls speaks only of the sessions themselves.
  std::int64_t Now() override { return 0; }
};

// A clock that moves only when waited on; each wait first runs the step due at that time.
class FakeHost : public Host {
 public:
  std::string out, err;
  std::vector<std::pair<std::uint64_t, std::string>> writes;
  std::optional<OutputFailure> writeFailure;  // every write fails so while set
  std::vector<std::pair<std::uint64_t, std::string>> failedWrites;
  std::uint64_t now = 0, endAt = 0;
  // Does nothing by default, but must hold a callable: Wait calls it unconditionally, and an empty
  // std::function would throw.
  std::function<void(std::uint64_t)> atTime = [](std::uint64_t) {};

  bool Print(const std::string& text) override {
    out += text;
    return true;
  }
  void PrintError(const std::string& line) override { err += line + "\n"; }
  std::optional<OutputFailure> ReplaceFile(const std::string& path, const std::string& content) override {
    if (writeFailure) {
      failedWrites.push_back({now, path + "=" + content});
      return writeFailure;
    }
    writes.push_back({now, path + "=" + content});
    return std::nullopt;
  }
  std::uint64_t NowMs() override { return now; }
  // The order matters: the clock moves, the script for the new time runs, and only then is the end
  // tested, so a change due at endAt is already in place when the follow ends. With endAt left at
  // 0 the first wait ends a follow.
  bool Wait(std::uint64_t ms) override {
    now += ms;
    atTime(now);
    return now < endAt;
  }
};

// A refused command line fails the test here, and the default Options let it go on instead of
// reading an empty optional.
Options Parse(std::vector<std::string> arguments) {
  std::string error;
  std::optional<Options> options = ParseArguments(arguments, error);
  EXPECT_TRUE(options) << error;
  return options.value_or(Options{});
}

// The default world has one playing window player with three entries in its list. Its fakes keep
// their state between calls of Run, so writes, output and errors of several runs add up.
struct World {
  test::FakePlayer player;
  FakeDirectory directory;
  FakeSessions sessions;
  FakeHost host;
  World() {
    player.answers = {{{PQ_STATUS, 0}, kStatusPlaying}, {{PQ_LISTLENGTH, 0}, 3}};
    player.text = u"1. Intro - Winamp";
    // The count of characters in the text above, which the fake reports as a separate answer.
    player.textLength = 17;
    directory.windows = {player.window};
  }
  int Run(std::vector<std::string> arguments) { return RunCtl(Parse(arguments), player, directory, sessions, host, "9.9"); }
};

// A player that runs elevated: the system refuses every send.
void Elevated(World& world) {
  // Both are needed: the first makes the query fail, and refuses makes the failure read as a
  // refusal. Without it the message would be that the player is not answering.
  world.player.giveUpAtQuery = 0;
  world.player.refuses = true;
}
constexpr const char* kElevated = "The player runs as administrator; run mirrowenctl as administrator too\n";

// The failures differ in what gives up: the first query, a command sent with waiting, or one sent
// without. The open that gets no answer fails although its own send is not waited for, so a silent
// player is noticed by a query beforehand. Every failure here exits with 1 and prints nothing to
// the output.
TEST(CtlRun, OneShotExitStatusesAndTexts) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::function<void(World&)> setUp;
    int status;
    const char* out;
    const char* err;
  };
  const auto none = [](World&) {};
  const Case cases[] = {
      {"status", {"status"}, none, 0, "Playing\r\n", ""},
      {"a template with a line break", {"status", "-f", "{{title}}\\n{{status}}"}, none, 0, "Intro\r\nPlaying\r\n", ""},
      {"no player", {"status"}, [](World& w) { w.player.window = 0; }, 1, "", "No player found\n"},
      {"no answer", {"metadata"}, [](World& w) { w.player.giveUpAtQuery = 0; }, 1, "", "The player is not answering\n"},
      {"a command", {"next"}, none, 0, "", ""},
      {"a command not taken", {"stop"}, [](World& w) { w.player.commandGivesUp = true; }, 1, "",
       "The player is not answering\n"},
      {"open, without waiting", {"open"}, none, 0, "", ""},
      {"open, no answer", {"open"}, [](World& w) { w.player.giveUpAtQuery = 0; }, 1, "", "The player is not answering\n"},
      {"open, refused", {"open"}, [](World& w) { w.player.noWaitFails = true; }, 1, "", "The player is not answering\n"},
      {"play on an empty list, without waiting", {"play"}, [](World& w) { w.player.answers[{PQ_LISTLENGTH, 0}] = 0; }, 0, "", ""},
      {"play-pause silent", {"play-pause"}, [](World& w) { w.player.giveUpAtQuery = 0; }, 1, "",
       "The player is not answering\n"},
      {"status refused", {"status"}, Elevated, 1, "", kElevated},
      {"metadata refused", {"metadata", "--json"}, Elevated, 1, "", kElevated},
      {"a command refused", {"next"}, [](World& w) { w.player.commandGivesUp = w.player.refuses = true; }, 1, "",
       kElevated},
      {"play-pause refused", {"play-pause"}, Elevated, 1, "", kElevated},
      {"a file kept while refused", {"status", "-o", "f"}, Elevated, 1, "", kElevated},
      {"another player's name", {"status", "-p", "foobar"}, none, 1, "", "No player found\n"},
      {"the player's name", {"status", "-p", "WINAMP"}, none, 0, "Playing\r\n", ""},
      {"list", {"list"}, none, 0, "Winamp.exe\t4321\tIntro\r\n", ""},
      {"list of none", {"list"}, [](World& w) { w.directory.windows.clear(); }, 1, "", "No player found\n"},
      {"an unpaired surrogate", {"metadata", "title"}, [](World& w) { w.player.text = {u'a', char16_t(0xD800)}; w.player.textLength = 2; },
       0, "a\xEF\xBF\xBD\r\n", ""},
      {"version", {"--version"}, none, 0, "mirrowenctl 9.9\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world for each row, since the set-up changes the fakes for good.
    World world;
    c.setUp(world);
    EXPECT_EQ(world.Run(c.arguments), c.status);
    EXPECT_EQ(world.host.out, c.out);
    EXPECT_EQ(world.host.err, c.err);
    // Guards the row with an output file: a refused player must leave the file alone and not
    // replace its text by the stopped one.
    EXPECT_TRUE(world.host.writes.empty() || c.status == 0);
  }
}

TEST(CtlRun, PlayPauseSendsPauseOrPlayByTheState) {
  struct Case {
    std::int32_t status, entries;
    const char* sent;
  };
  // 4660 is the fake's window 0x1234. Paused sends the pause command too, which resumes. A stopped
  // player gets play, sent without waiting when its list is empty, as the open command is.
  const Case cases[] = {{kStatusPlaying, 3, "command 4660 40046"}, {kStatusPaused, 3, "command 4660 40046"},
                        {kStatusStopped, 3, "command 4660 40045"}, {kStatusStopped, 0, "no wait 4660 40045"}};
  for (const Case& c : cases) {
    World world;
    world.player.answers[{PQ_STATUS, 0}] = c.status;
    world.player.answers[{PQ_LISTLENGTH, 0}] = c.entries;
    EXPECT_EQ(world.Run({"play-pause"}), 0);
    EXPECT_EQ(world.player.log.back(), c.sent) << c.status << " " << c.entries;
  }
}

// Three runs share one world, so the writes line up in order: the playing text, the stopped text
// and the text for no player. The file gets the text with no line end added; the first \r\n comes
// from the template's own \n.
TEST(CtlRun, OneShotOutputFile) {
  World world;
  EXPECT_EQ(world.Run({"metadata", "-f", "{{title}}\\n", "-o", "now.txt", "--stopped", "-"}), 0);
  world.player.answers[{PQ_STATUS, 0}] = kStatusStopped;
  EXPECT_EQ(world.Run({"metadata", "-f", "{{title}}", "-o", "now.txt", "--stopped", "-"}), 0);
  // With no player the stopped text is still written, but the exit status is 1.
  world.player.window = 0;
  EXPECT_EQ(world.Run({"metadata", "-f", "{{title}}", "-o", "now.txt", "--stopped", "gone"}), 1);
  using Writes = std::vector<std::pair<std::uint64_t, std::string>>;
  EXPECT_EQ(world.host.writes, (Writes{{0, "now.txt=Intro\r\n"}, {0, "now.txt=-"}, {0, "now.txt=gone"}}));
  EXPECT_EQ(world.host.out, "");
  // The player is back so that the run gets as far as the write, whose failure has an exit status
  // of its own, 3.
  world.player.window = 0x1234;
  world.host.writeFailure = OutputFailure{"Access is denied.", false};
  // Drops the message left by the run without a player.
  world.host.err.clear();
  EXPECT_EQ(world.Run({"status", "-o", "C:\\x\\now.txt"}), 3);
  EXPECT_EQ(world.host.err, "Cannot write C:\\x\\now.txt: Access is denied.\n");
}

// A title that changes at 1,000 ms and again at 1,100 ms (the next tick sees only the second),
// the player gone from 3,000 ms and another one there from 4,000 ms.
void ScriptedPlayer(World& world) {
  world.host.endAt = 6000;
  world.host.atTime = [&world](std::uint64_t now) {
    // The latest time is tested first, since a later time also satisfies the earlier conditions.
    world.player.text = now >= 1100 ? u"1. Other - Winamp" : now >= 1000 ? u"1. Song - Winamp" : u"1. Intro - Winamp";
    world.player.textLength = static_cast<std::int32_t>(world.player.text.size());
    world.player.window = now >= 4000 ? 0x5678 : now >= 3000 ? 0 : 0x1234;
  };
}

TEST(CtlRun, FollowPrintsEachChangeOnce) {
  World world;
  ScriptedPlayer(world);
  EXPECT_EQ(world.Run({"metadata", "title", "-F"}), 0);
  // The empty line marks the time without a player. Other is printed again after it although the
  // title is the same, because the last line printed was the empty one.
  EXPECT_EQ(world.host.out, "Intro\r\nSong\r\nOther\r\n\r\nOther\r\n");
  EXPECT_EQ(world.host.now, 6000u);
}

TEST(CtlRun, FollowWritesTheFileAtMostOnceASecondWithTheLatestText) {
  World world;
  ScriptedPlayer(world);
  EXPECT_EQ(world.Run({"metadata", "-F", "-f", "{{title}}", "-o", "f", "--stopped", "idle"}), 0);
  using Writes = std::vector<std::pair<std::uint64_t, std::string>>;
  // Song goes out at 1,000 ms, a full second after Intro. Other is there from 1,100 ms but waits
  // until 2,000 ms for its turn. At 3,000 ms the player is gone and idle is written; the write at
  // 6,000 ms comes from the end of the follow.
  EXPECT_EQ(world.host.writes, (Writes{{0, "f=Intro"}, {1000, "f=Song"}, {2000, "f=Other"}, {3000, "f=idle"},
                                       {4000, "f=Other"}, {6000, "f=idle"}}));
  EXPECT_EQ(world.host.out, "");
  EXPECT_EQ(world.host.err, "");
}

// Ended from outside, the file gets the stopped text (empty by default), or keeps the last one.
TEST(CtlRun, TheEndOfAFollowLeavesTheStoppedTextOrTheLastOne) {
  using Writes = std::vector<std::pair<std::uint64_t, std::string>>;
  // The player goes on playing throughout, so the write at 1,600 ms can only come from the end of
  // the follow.
  const std::pair<std::vector<std::string>, Writes> cases[] = {
      {{"metadata", "title", "-F", "-o", "f"}, {{0, "f=Intro"}, {1600, "f="}}},
      {{"metadata", "title", "-F", "-o", "f", "--stopped", "off air"}, {{0, "f=Intro"}, {1600, "f=off air"}}},
      {{"metadata", "title", "-F", "-o", "f", "--keep"}, {{0, "f=Intro"}}},
  };
  for (const auto& [arguments, writes] : cases) {
    World world;
    world.host.endAt = 1600;
    EXPECT_EQ(world.Run(arguments), 0);
    EXPECT_EQ(world.host.writes, writes) << arguments.back();
  }
}

// A failure no retry mends ends a follow at once with exit 3; one that may pass (a reader holding
// the file) is printed once, its end once, and the writes go on.
TEST(CtlRun, AFollowReportsAWriteFailureOnceOrEndsOnIt) {
  {
    World world;
    // Leaves ample time for retries, so that the one attempt and the clock still at 0 show that
    // none was made.
    world.host.endAt = 10000;
    world.host.writeFailure = OutputFailure{"Access is denied.", false};
    EXPECT_EQ(world.Run({"status", "-F", "-o", "C:\\dir"}), 3);
    EXPECT_EQ(world.host.err, "Cannot write C:\\dir: Access is denied.\n");
    EXPECT_EQ(world.host.failedWrites.size(), 1u);
    EXPECT_EQ(world.host.now, 0u);
  }
  World world;
  world.host.endAt = 6000;
  world.host.writeFailure = OutputFailure{"The file is in use.", true};
  // The failure lifts at 3,000 ms and the status changes at 4,000 ms, so the recovered write and
  // the next ordinary one can be told apart.
  world.host.atTime = [&world](std::uint64_t now) {
    if (now >= 3000) world.host.writeFailure.reset();
    if (now >= 4000) world.player.answers[{PQ_STATUS, 0}] = kStatusPaused;
  };
  EXPECT_EQ(world.Run({"status", "-F", "-o", "f"}), 0);
  EXPECT_EQ(world.host.err, "Cannot write f: The file is in use.\nWriting f again\n");
  using Writes = std::vector<std::pair<std::uint64_t, std::string>>;
  // The same text is tried again a second after each failure, and the first success is at 3,000
  // ms. The last write is the empty stopped text at the end.
  EXPECT_EQ(world.host.failedWrites, (Writes{{0, "f=Playing"}, {1000, "f=Playing"}, {2000, "f=Playing"}}));
  EXPECT_EQ(world.host.writes, (Writes{{3000, "f=Playing"}, {4000, "f=Paused"}, {6000, "f="}}));
}

// An elevated player in a follow: told once when the block begins, and once more when the follow
// ends while it lasts (exit 1); a block that passed leaves the end as it was.
TEST(CtlRun, AFollowTellsOfAnElevatedPlayerOnceAndAtItsEnd) {
  struct Case {
    std::uint64_t blockedUntil;
    int status;
    const char* err;
  };
  const std::string line = kElevated;
  // The first block outlasts the follow, which ends at 4,000 ms, so the line is told twice and the
  // exit status is 1. The second lifts at 2,000 ms: told once, exit 0.
  const Case cases[] = {{99999, 1, "2x"}, {2000, 0, "1x"}};
  for (const Case& c : cases) {
    World world;
    world.host.endAt = 4000;
    // Set before the run because atTime is first called in the first wait, after the player has
    // already been read.
    world.player.refuses = world.player.queriesGiveUp = true;
    world.host.atTime = [&world, &c](std::uint64_t now) { world.player.queriesGiveUp = now < c.blockedUntil; };
    EXPECT_EQ(world.Run({"status", "-F"}), c.status);
    EXPECT_EQ(world.host.err, std::string(c.err) == "2x" ? line + line : line);
  }
}

// Leaves the other fields of the state as they are by default, so the position and the length
// print as null.
MediaSessionState SessionOf(const char* appId, const char* artist, const char* title, SessionPlayback playback) {
  MediaSessionState state;
  state.appId = appId;
  state.artist = artist;
  state.title = title;
  state.playback = playback;
  return state;
}

// No player window: the session is the player, the current one or the one --player names.
void TwoSessions(World& world) {
  // Closes both ways to a window player: the one the fake reports and the directory's list.
  world.player.window = 0;
  world.directory.windows.clear();
  world.sessions.sessions = {SessionOf("Spotify.exe", "The xx", "Intro", SessionPlayback::Playing),
                             SessionOf("Microsoft.ZuneMusic_8wekyb3d8bbwe!Microsoft.ZuneMusic", "", "Song",
                                       SessionPlayback::Paused)};
}

TEST(CtlRun, ASessionIsThePlayerWhenNoWindowRuns) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* out;
    const char* err;
  };
  // A session's title is artist and title joined, or the title alone when the artist is empty. Its
  // short name drops .exe, or the package suffix and what follows the exclamation mark; --player
  // takes the short name in any case or the full id. A name that fits no session finds no player
  // and does not fall back on the current one. The open command has nothing to act on and exits
  // with 4.
  const Case cases[] = {
      {{"status"}, 0, "Playing\r\n", ""},
      {{"metadata", "title"}, 0, "The xx - Intro\r\n", ""},
      {{"metadata", "player"}, 0, "Spotify\r\n", ""},
      {{"metadata", "--json"}, 0,
       "{\"status\":\"Playing\",\"title\":\"The xx - Intro\",\"position\":null,\"length\":null,\"remaining\":null,"
       "\"position_ms\":null,\"length_s\":null,\"bitrate\":null,\"samplerate\":null,\"channels\":null,"
       "\"track\":null,\"tracks\":null,\"player\":\"Spotify\"}\r\n",
       ""},
      {{"status", "-p", "microsoft.zunemusic"}, 0, "Paused\r\n", ""},
      {{"metadata", "title", "-p", "Microsoft.ZuneMusic_8wekyb3d8bbwe!Microsoft.ZuneMusic"}, 0, "Song\r\n", ""},
      {{"status", "-p", "spotify.exe"}, 0, "Playing\r\n", ""},
      {{"status", "-p", "winamp"}, 1, "", "No player found\n"},
      {{"list"}, 0,
       "Spotify\tSpotify.exe\tThe xx - Intro\r\n"
       "Microsoft.ZuneMusic\tMicrosoft.ZuneMusic_8wekyb3d8bbwe!Microsoft.ZuneMusic\tSong\r\n",
       ""},
      {{"list", "-p", "Spotify"}, 0, "Spotify\tSpotify.exe\tThe xx - Intro\r\n", ""},
      {{"open"}, 4, "", "A media session has no Open File(s) dialog\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
    World world;
    TwoSessions(world);
    EXPECT_EQ(world.Run(c.arguments), c.status);
    EXPECT_EQ(world.host.out, c.out);
    EXPECT_EQ(world.host.err, c.err);
    // Reading and listing must not steer the player, and the refused open must send nothing
    // either.
    EXPECT_TRUE(world.sessions.acts.empty());
  }
  World none;
  TwoSessions(none);
  // With neither a window nor a session the answer is the same as for a missing window.
  none.sessions.sessions.clear();
  EXPECT_EQ(none.Run({"status"}), 1);
  EXPECT_EQ(none.host.err, "No player found\n");
}

TEST(CtlRun, EachCommandReachesTheSessionAsTheButtonsDo) {
  struct Case {
    std::vector<std::string> arguments;
    const char* appId;
    SessionAction action;
  };
  const char* zune = "Microsoft.ZuneMusic_8wekyb3d8bbwe!Microsoft.ZuneMusic";
  // Without --player the current session, which is playing, is meant. On the paused one pause
  // turns into Play, as the window player's pause command resumes. The volume commands go to the
  // system volume.
  const Case cases[] = {
      {{"previous"}, "Spotify.exe", SessionAction::SkipPrevious},
      {{"play"}, "Spotify.exe", SessionAction::Play},
      {{"pause"}, "Spotify.exe", SessionAction::Pause},
      {{"stop"}, "Spotify.exe", SessionAction::Stop},
      {{"next"}, "Spotify.exe", SessionAction::SkipNext},
      {{"volume-up"}, "Spotify.exe", SessionAction::SystemVolumeUp},
      {{"volume-down"}, "Spotify.exe", SessionAction::SystemVolumeDown},
      {{"play-pause"}, "Spotify.exe", SessionAction::Pause},
      {{"pause", "-p", "Microsoft.ZuneMusic"}, zune, SessionAction::Play},
      {{"play-pause", "-p", "Microsoft.ZuneMusic"}, zune, SessionAction::Play},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
    World world;
    TwoSessions(world);
    EXPECT_EQ(world.Run(c.arguments), 0);
    // Exactly one action for each command; an ASSERT, because the lines below read the first
    // entry.
    ASSERT_EQ(world.sessions.acts.size(), 1u);
    EXPECT_EQ(world.sessions.acts[0].first, c.appId);
    EXPECT_EQ(world.sessions.acts[0].second, c.action);
    EXPECT_EQ(world.host.err, "");
  }
  World world;
  TwoSessions(world);
  // A session that does not take the action is reported like a window that does not answer.
  world.sessions.takes = false;
  EXPECT_EQ(world.Run({"next"}), 1);
  EXPECT_EQ(world.host.err, "The player is not answering\n");
  // A stopped session: play-pause plays.
  world.sessions.sessions[0].playback = SessionPlayback::Stopped;
  // The untaken next was noted as well and would otherwise be the first entry below.
  world.sessions.acts.clear();
  // The exit status is left unchecked: takes is still false, and only the chosen action matters
  // here.
  world.Run({"play-pause"});
  ASSERT_EQ(world.sessions.acts.size(), 1u);
  EXPECT_EQ(world.sessions.acts[0].second, SessionAction::Play);
}

// A player window beside a session wins, and the sessions are never asked; list names both.
TEST(CtlRun, AWindowPlayerBesideASessionWins) {
  // The list command is missing from these because it has to ask the sessions; it is run
  // separately below.
  const std::vector<std::vector<std::string>> oneShots = {{"status"}, {"metadata"}, {"next"}, {"open"},
                                                          {"status", "-p", "winamp"}};
  for (const std::vector<std::string>& arguments : oneShots) {
    World world;
    world.sessions.sessions = {SessionOf("Spotify.exe", "The xx", "Intro", SessionPlayback::Paused)};
    EXPECT_EQ(world.Run(arguments), 0) << arguments.front();
    // Stricter than checking the output: even a look at the sessions whose result is thrown away
    // would count.
    EXPECT_EQ(world.sessions.calls, 0) << arguments.front();
  }
  World world;
  world.sessions.sessions = {SessionOf("Spotify.exe", "The xx", "Intro", SessionPlayback::Paused)};
  EXPECT_EQ(world.Run({"list"}), 0);
  // Windows are listed before sessions, the one with its process id and the other with its full
  // app id in the second column.
  EXPECT_EQ(world.host.out, "Winamp.exe\t4321\tIntro\r\nSpotify\tSpotify.exe\tThe xx - Intro\r\n");
}

// A follow moves from the window player to the session when the window goes, and back.
TEST(CtlRun, AFollowGoesOverToTheSessionAndBack) {
  World world;
  world.sessions.sessions = {SessionOf("Spotify.exe", "The xx", "Intro", SessionPlayback::Playing)};
  world.host.endAt = 3000;
  world.host.atTime = [&world](std::uint64_t now) {
    // The window is away from 1,000 ms up to 2,000 ms; the session is there all the time and
    // counts only in that gap.
    world.player.window = now >= 1000 && now < 2000 ? 0 : 0x1234;
    if (now >= 1500) world.sessions.sessions[0].title = "Crystalised";
  };
  EXPECT_EQ(world.Run({"metadata", "title", "-F"}), 0);
  // No empty line stands between the two players, since a session takes over at once. The change
  // of title at 1,500 ms is seen through the session, and the window's own title returns at 2,000
  // ms.
  EXPECT_EQ(world.host.out, "Intro\r\nThe xx - Intro\r\nThe xx - Crystalised\r\nIntro\r\n");
}

}  // namespace
}  // namespace mirrowen::ctl
