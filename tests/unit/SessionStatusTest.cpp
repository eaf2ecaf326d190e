/*
 * Checks how a media session is turned into the status labels: which source is shown, the length
 * and position worked out from its timeline, the title, and the writes to the view. Track supplies
 * a typical session that the tests alter, and the current time is passed in as a number, so no
 * result depends on the real clock. TimesOf is tested alone first, then through ShowSession, which
 * also has to leave a label alone when the time is unknown.
 */
#include "status/SessionStatus.h"

#include <gtest/gtest.h>

#include <climits>

#include "FakePlayer.h"
#include "player/PlayerProtocol.h"
#include "status/StatusText.h"

namespace mirrowen {
namespace {

using test::RecordingView;
using L = StatusLabel;
using P = SessionPlayback;

// Timeline values count units of 100 nanoseconds, so a second is ten million and a millisecond ten
// thousand.
constexpr std::int64_t kSecond = 10'000'000, kMs = 10'000;
// A DateTime well after 1601, as the system's clock gives.
constexpr std::int64_t kNow = 133'000'000'000'000'000;

// A session 83.456 s into a track of 245 s, its position updated at kNow. The timeline's fields
// are start, end, position and the moment of that update.
MediaSessionState Track(P playback) {
  MediaSessionState state;
  state.appId = "Spotify.exe";
  state.title = "Intro";
  state.artist = "The xx";
  state.playback = playback;
  state.hasTimeline = true;
  state.timeline = {0, 245 * kSecond, 83 * kSecond + 456 * kMs, kNow};
  return state;
}

TEST(ChooseSource, ThePlayerWindowFirstElseTheCurrentSession) {
  EXPECT_EQ(ChooseSource(true, true), PlayerSource::Window);
  EXPECT_EQ(ChooseSource(true, false), PlayerSource::Window);
  EXPECT_EQ(ChooseSource(false, true), PlayerSource::Session);
  EXPECT_EQ(ChooseSource(false, false), PlayerSource::None);
  EXPECT_STREQ(StatusCaption(PlayerSource::Session), "Media status");
  EXPECT_STREQ(StatusCaption(PlayerSource::Window), "Winamp status");
  // With no source at all the caption is the same as for the player window.
  EXPECT_STREQ(StatusCaption(PlayerSource::None), "Winamp status");
}

TEST(SessionTimes, MovesOnWhilePlayingAndKeepsUnknownsAtMinusOne) {
  struct Case {
    const char* name;
    P playback;
    SessionTimeline timeline;
    std::int64_t now;
    std::int32_t lengthSeconds, positionMs;
  };
  // While playing, the time since the update is added: 83 s and 4.5 s give 87,500 ms, and 244 s
  // and 9 s stop at the end, 245,000. Both answers count from the start time, so 10, 70 and 25 s
  // give a length of 60 and a position of 15,000. An update time of 0 or one ahead of the clock
  // adds nothing. In the last row end minus start does not fit 64 bits, so plain subtraction would
  // overflow.
  const Case cases[] = {
      {"just updated", P::Playing, {0, 245 * kSecond, 83 * kSecond, kNow}, kNow, 245, 83'000},
      {"playing moves on", P::Playing, {0, 245 * kSecond, 83 * kSecond, kNow}, kNow + 4 * kSecond + 500 * kMs,
       245, 87'500},
      {"paused stays", P::Paused, {0, 245 * kSecond, 83 * kSecond, kNow}, kNow + 4 * kSecond, 245, 83'000},
      {"stopped stays", P::Stopped, {0, 245 * kSecond, 83 * kSecond, kNow}, kNow + 4 * kSecond, 245, 83'000},
      {"no further than the end", P::Playing, {0, 245 * kSecond, 244 * kSecond, kNow}, kNow + 9 * kSecond,
       245, 245'000},
      {"a clock behind the update", P::Playing, {0, 245 * kSecond, 83 * kSecond, kNow}, kNow - kSecond, 245,
       83'000},
      {"never updated", P::Playing, {0, 245 * kSecond, 83 * kSecond, 0}, kNow, 245, 83'000},
      {"from the start time", P::Paused, {10 * kSecond, 70 * kSecond, 25 * kSecond, kNow}, kNow, 60, 15'000},
      {"no length", P::Playing, {0, 0, 0, kNow}, kNow + 2 * kSecond, -1, 2'000},
      {"end before start", P::Paused, {50 * kSecond, 10 * kSecond, 0, kNow}, kNow, -1, 0},
      {"before the start", P::Paused, {50 * kSecond, 90 * kSecond, 0, kNow}, kNow, 40, 0},
      {"longer than the answers hold", P::Paused, {0, INT64_MAX, INT64_MAX, kNow}, kNow, INT32_MAX, INT32_MAX},
      {"wild values", P::Playing, {INT64_MIN, INT64_MAX, INT64_MAX, 1}, INT64_MAX, -1, INT32_MAX},
  };
  for (const Case& c : cases) {
    MediaSessionState state = Track(c.playback);
    state.timeline = c.timeline;
    const SessionTimes times = TimesOf(state, c.now);
    EXPECT_EQ(times.lengthSeconds, c.lengthSeconds) << c.name;
    EXPECT_EQ(times.positionMs, c.positionMs) << c.name;
  }
  // Without a timeline both values are unknown, whatever its fields still hold.
  MediaSessionState none = Track(P::Playing);
  none.hasTimeline = false;
  EXPECT_EQ(TimesOf(none, kNow).lengthSeconds, -1);
  EXPECT_EQ(TimesOf(none, kNow).positionMs, -1);
}

TEST(SessionTitle, ArtistDashTitleOrWhicheverThereIs) {
  struct Case {
    const char *artist, *title, *shown;
  };
  // The dash appears only when both parts are there, so a missing one leaves no stray separator.
  const Case cases[] = {{"The xx", "Intro", "The xx - Intro"},
                        {"", "Intro", "Intro"},
                        {"The xx", "", "The xx"},
                        {"", "", ""},
                        {"Sigur Rós", "Ágætis byrjun", "Sigur Rós - Ágætis byrjun"}};
  for (const Case& c : cases) {
    MediaSessionState state;
    state.artist = c.artist;
    state.title = c.title;
    EXPECT_EQ(SessionTitle(state), c.shown) << c.artist << "|" << c.title;
  }
}

TEST(ShowSession, WritesEveryLabelByThePlaybackStatus) {
  struct Case {
    P playback;
    const char* glyph;
  };
  const Case cases[] = {{P::Playing, "4"}, {P::Paused, ";"},   {P::Stopped, "<"},
                        {P::Closed, "<"},  {P::Opened, "<"}, {P::Changing, "<"}};
  for (const Case& c : cases) {
    RecordingView view;
    ShowSession(Track(c.playback), kNow, view, 0);
    // Compares the whole list of writes, so a label written twice, left out or written in another
    // order fails too, even if the final texts are right.
    EXPECT_EQ(view.writes, (std::vector<L>{L::Stream, L::Time, L::Title, L::Glyph, L::Playlist}));
    EXPECT_EQ(view[L::Glyph], c.glyph);
    EXPECT_EQ(view[L::Time], " 01:23");
    EXPECT_EQ(view[L::Title], "The xx - Intro");
    EXPECT_EQ(view[L::Stream], "Spotify");
    EXPECT_EQ(view[L::Playlist], "");
  }
}

// A session without a length plays like a stream: its elapsed time, in either mode. Without a
// timeline the time is left as it was, but a stopped session shows no stale time.
TEST(ShowSession, TimeModesALiveSessionAndAnUnknownTime) {
  // One view serves the whole test on purpose: the later steps depend on what the earlier ones
  // left in the time label.
  RecordingView view;
  ShowSession(Track(P::Playing), kNow + 2 * kSecond, view, 1);
  // Mode 1 shows what remains, in whole seconds: the position is 85.456 s, and 245 less 85 is 160,
  // or 2:40.
  EXPECT_EQ(view[L::Time], "-02:40");
  MediaSessionState live = Track(P::Playing);
  live.timeline = {0, 0, 0, kNow};
  ShowSession(live, kNow + 66 * kSecond, view, 1);
  // A start and end of 0 give no length, so mode 1 has nothing to subtract from, and the text is
  // that of mode 0 for 66 s elapsed.
  EXPECT_EQ(view[L::Time], TimeText(-1, 66'000, 0, kStatusPlaying).value());
  live.hasTimeline = false;
  ShowSession(live, kNow, view, 0);
  // Still the text from the call before, since nothing was written to the label this time.
  EXPECT_EQ(view[L::Time], TimeText(-1, 66'000, 0, kStatusPlaying).value());
  // Copied after the timeline was switched off, so this session is stopped and without a time as
  // well.
  MediaSessionState stopped = live;
  stopped.playback = P::Stopped;
  ShowSession(stopped, kNow, view, 0);
  EXPECT_EQ(view[L::Time], "00:00");
}

}  // namespace
}  // namespace mirrowen
