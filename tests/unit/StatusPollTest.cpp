/*
 * Runs PollStatus, GetTrackTitle and CommandTarget against a scripted FakePlayer and checks both
 * what the player was asked and what the panel was given. A case sets the player's answers and
 * runs one tick; the player's log then holds the calls in order, and RecordingView the writes in
 * order with the labels' final texts. The call lists below are the expected logs by state, shared
 * by the state tests and the test that breaks off at each query in turn. A label the tick leaves
 * alone still reads its seed text, such as seed5 for the title, so a stray write shows up.
 */
#include "status/StatusPoll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "FakePlayer.h"
#include "player/PlayerProtocol.h"

namespace mirrowen {
namespace {

using test::FakePlayer;
using test::RecordingView;
using L = StatusLabel;

// A player in the middle of track 3 of 12, at 1:23 of 4:05.
FakePlayer SteadyPlayer(std::int32_t status) {
  FakePlayer player;
  // Keys are a query and its parameter. PQ_TIME 1 is the length in seconds, PQ_TIME 0 the position
  // in milliseconds: 245 is 4:05, 83456 is 1:23. PQ_LISTPOS counts from zero, so 2 shows as entry
  // 3.
  player.answers = {{{PQ_STATUS, 0}, status},   {{PQ_INFO, 0}, 44},       {{PQ_INFO, 1}, 128},
                    {{PQ_INFO, 2}, 2},          {{PQ_TIME, 1}, 245},      {{PQ_TIME, 0}, 83456},
                    {{PQ_LISTLENGTH, 0}, 12},   {{PQ_LISTPOS, 0}, 2}};
  player.text = u"3. Intro - Winamp";
  // UTF-16 units without the terminator, hence "read 18" in the call lists. It is set apart from
  // the text so that a case can make the two disagree.
  player.textLength = 17;
  return player;
}

// The status comes first because it picks the branch; the playlist queries come last. A reordered
// poll fails against these lists even if the labels come out the same.
const std::vector<std::string> kPlayingCalls = {
    "find",          "query 104 0", "query 126 0", "query 126 1", "query 126 2", "query 105 1",
    "query 105 0",   "length",      "read 18",     "query 124 0", "query 125 0"};
// Paused asks for neither the stream values nor the title: the stream line is a fixed zero text
// and the title stays as it was.
const std::vector<std::string> kPausedCalls = {"find",        "query 104 0", "query 105 1",
                                               "query 105 0", "query 124 0", "query 125 0"};
// Stopped skips the stream values, which have no line to fill, but reads the title.
const std::vector<std::string> kStoppedCalls = {"find",        "query 104 0", "query 105 1",
                                                "query 105 0", "length",      "read 18",
                                                "query 124 0", "query 125 0"};
// An unknown status skips the times and the title, yet the playlist is still asked for.
const std::vector<std::string> kErrorCalls = {"find", "query 104 0", "query 124 0", "query 125 0"};

// Calls and writes are compared in full and in order. The labels are compared as a whole map, so a
// label the state must not touch is listed with its seed.
struct BranchCase {
  const char* name;
  std::int32_t status;
  std::vector<std::string> calls;
  std::vector<L> writes;
  std::map<L, std::string> labels;
};

TEST(PollStatus, EachStateQueriesInOrderAndWritesOnlyItsLabels) {
  // Paused writes the glyph before the time, the other two after the title. The time is 83456 ms
  // cut to 83 s, so 01:23, with a space where the remaining time has its minus.
  const BranchCase cases[] = {
      {"playing", 1, kPlayingCalls, {L::Stream, L::Time, L::Title, L::Glyph, L::Playlist},
       {{L::Stream, "128 kbps 44 kHz Stereo"}, {L::Time, " 01:23"}, {L::Playlist, "3 / 12"},
        {L::Title, " Intro"}, {L::Glyph, "4"}}},
      {"paused", 3, kPausedCalls, {L::Stream, L::Glyph, L::Time, L::Playlist},
       {{L::Stream, "0 kbps 0 kHz"}, {L::Time, " 01:23"}, {L::Playlist, "3 / 12"},
        {L::Title, "seed5"}, {L::Glyph, ";"}}},
      {"stopped", 0, kStoppedCalls, {L::Stream, L::Time, L::Title, L::Glyph, L::Playlist},
       {{L::Stream, ""}, {L::Time, " 01:23"}, {L::Playlist, "3 / 12"}, {L::Title, " Intro"},
        {L::Glyph, "<"}}},
  };
  for (const BranchCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakePlayer player = SteadyPlayer(c.status);
    RecordingView view;
    EXPECT_EQ(PollStatus(player, view, 0), player.window);
    EXPECT_EQ(player.log, c.calls);
    EXPECT_EQ(view.writes, c.writes);
    EXPECT_EQ(view.labels, c.labels);
    EXPECT_TRUE(player.AllCallsToFoundWindow());
  }
}

TEST(PollStatus, UnknownStatusShowsErrorKeepsGlyphAndTitleAndStillShowsPlaylist) {
  // The known states are 0, 1 and 3; 2 lies between them, the others below, above and at both ends
  // of the range.
  for (const std::int32_t status : {2, -1, 4, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(status);
    FakePlayer player = SteadyPlayer(status);
    RecordingView view;
    EXPECT_EQ(PollStatus(player, view, 0), player.window);
    EXPECT_EQ(player.log, kErrorCalls);
    // The error texts come first here and the playlist follows. When a query gives up they come
    // last and the playlist stays unwritten.
    EXPECT_EQ(view.writes, (std::vector<L>{L::Stream, L::Time, L::Playlist}));
    const std::map<L, std::string> expected = {{L::Stream, "Error!"}, {L::Time, "00:00"},
                                               {L::Playlist, "3 / 12"}, {L::Title, "seed5"},
                                               {L::Glyph, "seed6"}};
    EXPECT_EQ(view.labels, expected);
  }
}

TEST(PollStatus, NoPlayerResetsLabelsWithoutAnyQuery) {
  // The answers still describe a playing track, so a query that slipped through would show in the
  // log and the labels.
  FakePlayer player = SteadyPlayer(1);
  player.window = 0;
  RecordingView view;
  EXPECT_EQ(PollStatus(player, view, 1), PlayerWindow{0});
  EXPECT_EQ(player.log, std::vector<std::string>{"find"});
  // The title is not among the writes: the panel keeps the last one when the player goes away.
  EXPECT_EQ(view.writes, (std::vector<L>{L::Stream, L::Time, L::Playlist, L::Glyph}));
  const std::map<L, std::string> expected = {{L::Stream, ""}, {L::Time, "00:00"},
                                             {L::Playlist, "0 / 0"}, {L::Title, "seed5"},
                                             {L::Glyph, "+"}};
  EXPECT_EQ(view.labels, expected);
}

// Whichever query gets no answer, the tick sends nothing more, reads no text, shows the error
// texts last and keeps the window it found.
TEST(PollStatus, QueryThatGivesUpEndsTheTick) {
  const std::pair<std::int32_t, const std::vector<std::string>*> branches[] = {
      {1, &kPlayingCalls}, {3, &kPausedCalls}, {0, &kStoppedCalls}, {2, &kErrorCalls}};
  for (const auto& [status, calls] : branches) {
    // Counts the queries alone, from zero, while call also counts find, length and read. For a
    // playing player "query 124 0" is call 9 but query 6.
    int queryIndex = 0;
    for (std::size_t call = 0; call < calls->size(); ++call) {
      // Searching backwards from position 0 can match only at the start, so this tests for the
      // prefix.
      if ((*calls)[call].rfind("query", 0) != 0) continue;
      SCOPED_TRACE("status " + std::to_string(status) + " gives up at " + (*calls)[call]);
      FakePlayer player = SteadyPlayer(status);
      player.giveUpAtQuery = queryIndex++;
      RecordingView view;
      EXPECT_EQ(PollStatus(player, view, 0), player.window);
      // Up to and including the query that gives up: for call 9, the first ten entries.
      const std::vector<std::string> sent(calls->begin(), calls->begin() + call + 1);
      EXPECT_EQ(player.log, sent);
      // ASSERT, not EXPECT: the next line counts back from the end and would index out of bounds
      // with fewer than two writes.
      ASSERT_GE(view.writes.size(), 2u);
      EXPECT_EQ(view.writes[view.writes.size() - 2], L::Stream);
      EXPECT_EQ(view.writes.back(), L::Time);
      EXPECT_EQ(view[L::Stream], "Error!");
      EXPECT_EQ(view[L::Time], "00:00");
      // Holds even when only the last query, the position, gives up: the line needs both answers,
      // so a known length alone writes nothing.
      EXPECT_EQ(view[L::Playlist], "seed4");
    }
  }
}

// A query the system refuses (the player runs elevated) tells so where the stream line stands,
// for as long as it refuses.
TEST(PollStatus, ARefusedQueryShowsThatThePlayerRunsAsAdministrator) {
  FakePlayer player = SteadyPlayer(1);
  // One flag withholds the answer, the other gives the reason. Without the refusal the stream line
  // would read "Error!".
  player.queriesGiveUp = player.refuses = true;
  RecordingView view;
  PollStatus(player, view, 0);
  EXPECT_EQ(view[L::Stream], "Player runs as administrator");
  EXPECT_EQ(view[L::Time], "00:00");
  player.queriesGiveUp = player.refuses = false;
  // The same view is polled again, so the notice goes only if this tick writes over the stream
  // line.
  PollStatus(player, view, 0);
  EXPECT_NE(view[L::Stream], "Player runs as administrator");
}

TEST(PollStatus, TimeModeAndMissingTimes) {
  // Length in seconds, position in milliseconds, -1 for a missing one. Mode 0 shows the elapsed
  // time, the others the remaining time.
  struct TimeCase {
    std::int32_t status;
    std::int32_t length;
    std::int32_t position;
    std::int32_t timeMode;
    const char* time;
  };
  // The position is cut to whole seconds before it is subtracted: 245 - 83 = 162 s, "-02:42",
  // where milliseconds would give 02:41. Playing or paused without a position leaves the label
  // alone, so seed3 stays.
  const TimeCase cases[] = {
      {1, 245, 83456, 0, " 01:23"},  {3, 245, 83456, 1, "-02:42"}, {0, 245, 83456, -7, "-02:42"},
      // A stream: the elapsed time in either mode.
      {1, -1, 83456, 0, " 01:23"},   {1, -1, 83456, 1, " 01:23"},  {3, -1, 83456, 1, " 01:23"},
      {1, 245, -1, 1, "seed3"},      {3, 245, -1, 0, "seed3"},     {1, -1, -1, 0, "seed3"},
      // Stopped without a position: the panel's text for no value.
      {0, 245, -1, 1, "00:00"},      {0, -1, -1, 0, "00:00"},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE("status " + std::to_string(c.status) + " L " + std::to_string(c.length) + " P " +
                 std::to_string(c.position) + " mode " + std::to_string(c.timeMode));
    FakePlayer player = SteadyPlayer(c.status);
    player.answers[{PQ_TIME, 1}] = c.length;
    player.answers[{PQ_TIME, 0}] = c.position;
    RecordingView view;
    PollStatus(player, view, c.timeMode);
    EXPECT_EQ(view[L::Time], c.time);
    // Both times are asked even when the first one is missing.
    EXPECT_EQ(std::count(player.log.begin(), player.log.end(), "query 105 1"), 1);
    EXPECT_EQ(std::count(player.log.begin(), player.log.end(), "query 105 0"), 1);
    // A time of -1 is an answer, not a query that gave up, so the tick goes on to the playlist.
    EXPECT_EQ(view[L::Playlist], "3 / 12");
  }
}

TEST(GetTrackTitle, ReadsWithRoomForTheWholeTextAndTrustsNoLength) {
  struct TitleCase {
    const char* name;
    std::int32_t textLength;
    std::u16string text;
    const char* read;
    std::string title;
  };
  // The read asks for the told length, raised to 0 if negative and capped at 1048576, plus one for
  // the terminator: 17 gives 18, -5 gives 1, INT32_MAX gives 1048577. Cut at 5 units, "3. In" has
  // lost its suffix and comes back whole, number included.
  const TitleCase cases[] = {
      {"as told", 17, u"3. Intro - Winamp", "read 18", " Intro"},
      {"empty", 0, u"", "read 1", ""},
      {"negative length", -5, u"3. Intro - Winamp", "read 1", ""},
      {"most negative length", INT32_MIN, u"x", "read 1", ""},
      {"text grew after the length", 5, u"3. Intro - Winamp", "read 6", "3. In"},
      {"text shrank after the length", 40, u"3. Intro - Winamp", "read 41", " Intro"},
      {"absurd length", INT32_MAX, u"3. Intro - Winamp", "read 1048577", " Intro"},
      // Lengths count UTF-16 units: a title in another script is read whole, in UTF-8.
      {"Cyrillic, as told", 17, u"2. \u041F\u0435\u0441\u043D\u044F - Winamp", "read 18",
       " \xD0\x9F\xD0\xB5\xD1\x81\xD0\xBD\xD1\x8F"},
      {"a pair cut by a grown text", 4, u"1. \U0001F3B5 - Winamp", "read 5", "1. \xED\xA0\xBC"},
      // A scrolling text gives its caption's title, also where the step splits a pair.
      {"scrolled", 37, u"Intro - Winamp *** 3. Intro - Winamp", "read 38", " Intro"},
      {"scrolled tail", 27, u"** 3. Intro - Winamp *** ", "read 28", " Intro"},
      {"scrolled into a pair", 33, u"\xDFB5 - Winamp *** 3. \U0001F3B5 - Winamp", "read 34",
       " \xF0\x9F\x8E\xB5"},
      {"a title with the separator", 21, u"3. A *** B - Winamp", "read 22", " A *** B"},
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakePlayer player;
    player.textLength = c.textLength;
    player.text = c.text;
    EXPECT_EQ(GetTrackTitle(player, player.window), c.title);
    // One length and one read, with no second try when the text changed between them.
    EXPECT_EQ(player.log, (std::vector<std::string>{"length", c.read}));
  }
}

// The poll may have stopped (the window in the tray) while the player ended or restarted.
TEST(CommandTarget, KeepsThePolledWindowWhileItIsThePlayersAndLooksUpAnewOtherwise) {
  struct TargetCase {
    const char* name;
    PlayerWindow polled;
    PlayerWindow running;  // the player's window now, 0 when none runs
    PlayerWindow target;
    std::vector<std::string> calls;
  };
  // A polled window is checked first and looked up again only if the check fails. A polled 0 has
  // nothing to check, so the log holds find alone.
  const TargetCase cases[] = {
      {"still the player", 0x1234, 0x1234, 0x1234, {"is player"}},
      {"the player restarted", 0x1234, 0x5678, 0x5678, {"is player", "find"}},
      {"the player ended", 0x1234, 0, 0, {"is player", "find"}},
      {"never found, started since", 0, 0x5678, 0x5678, {"find"}},
      {"never found, none runs", 0, 0, 0, {"find"}},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakePlayer player;
    player.window = c.running;
    EXPECT_EQ(CommandTarget(player, c.polled), c.target);
    EXPECT_EQ(player.log, c.calls);
  }
}

TEST(SendGotNoAnswer, TimeOutsAndRefusalsAreNoAnswerOtherFailuresAnswerZero) {
  struct ErrorCase {
    std::uint32_t lastError;
    bool noAnswer;
  };
  const ErrorCase cases[] = {
      {0, true},        // a window the system counts hung: skipped at once
      {1460, true},     // ERROR_TIMEOUT
      {5, true},        // ERROR_ACCESS_DENIED: the player runs elevated above us
      {1400, false},    // ERROR_INVALID_WINDOW_HANDLE: the player's window closed
      {87, false},      // ERROR_INVALID_PARAMETER
  };
  for (const ErrorCase& c : cases) EXPECT_EQ(SendGotNoAnswer(c.lastError), c.noAnswer) << c.lastError;
  // A refusal is one kind of no answer: 5 is true in both checks, 0 and 1460 only in the first,
  // 1400 and 87 in neither.
  for (const ErrorCase& c : cases) EXPECT_EQ(SendWasRefused(c.lastError), c.lastError == 5) << c.lastError;
}

}  // namespace
}  // namespace mirrowen
