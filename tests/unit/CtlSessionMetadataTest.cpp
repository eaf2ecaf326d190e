/*
 * Checks how a media session's state becomes the values a format can name, the line that lists it
 * and the match against a player name. The first test feeds hand-built states and a fixed current
 * time to SessionMetadata and compares the text per key, so the results don't depend on the real
 * clock. The second gives one state to SessionListLine and SessionMatches.
 */
#include "ctl/SessionMetadata.h"

#include <gtest/gtest.h>

#include <string>

namespace mirrowen::ctl {
namespace {

// Times are counted in ticks of 100 ns, ten million to the second.
constexpr std::int64_t kSecond = 10'000'000;
constexpr std::int64_t kNow = 133'000'000'000'000'000;

// A key without a value reads "(none)", so a missing value can't pass for an empty string.
std::string Value(const MetaValues& values, MetaKey key) {
  return values[static_cast<std::size_t>(key)].value_or("(none)");
}

// Keys as the panel reads the session: the status word, "Artist - Title", the times moved on
// while it plays, the player's short name; none of the player window's own keys.
TEST(CtlSessionMetadata, TheKeysASessionGives) {
  struct Case {
    const char* name;
    SessionPlayback playback;
    bool timeline;
    const char* artist;
    const char* status;
    const char* title;
    const char* position;
    const char* positionMs;
    const char* length;
    const char* remaining;
  };
  const Case cases[] = {
      {"playing, moved on 4 s", SessionPlayback::Playing, true, "The xx", "Playing", "The xx - Intro", "1:27", "87000",
       "4:05", "2:38"},
      {"paused stays", SessionPlayback::Paused, true, "The xx", "Paused", "The xx - Intro", "1:23", "83000", "4:05",
       "2:42"},
      {"changing is stopped", SessionPlayback::Changing, true, "", "Stopped", "Intro", "1:23", "83000", "4:05", "2:42"},
      {"no timeline", SessionPlayback::Playing, false, "The xx", "Playing", "The xx - Intro", "(none)", "(none)",
       "(none)", "(none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MediaSessionState state;
    state.appId = "C:\\Apps\\foobar2000.exe";
    state.artist = c.artist;
    state.title = "Intro";
    state.playback = c.playback;
    state.hasTimeline = c.timeline;
    // Start, end, position and the time that position was taken, 4 s before now. Playing gives 83
    // + 4 = 87 s, so 1:27 with 245 - 87 = 158 s (2:38) left; a session not playing stays at 83 s,
    // with 162 s (2:42) left.
    state.timeline = {0, 245 * kSecond, 83 * kSecond, kNow - 4 * kSecond};
    const MetaValues values = SessionMetadata(state, kNow);
    EXPECT_EQ(Value(values, MetaKey::Status), c.status);
    EXPECT_EQ(Value(values, MetaKey::Title), c.title);
    EXPECT_EQ(Value(values, MetaKey::Position), c.position);
    EXPECT_EQ(Value(values, MetaKey::PositionMs), c.positionMs);
    EXPECT_EQ(Value(values, MetaKey::Length), c.length);
    EXPECT_EQ(Value(values, MetaKey::Remaining), c.remaining);
    EXPECT_EQ(Value(values, MetaKey::Player), "foobar2000");
    for (const MetaKey key : {MetaKey::Bitrate, MetaKey::Samplerate, MetaKey::Channels, MetaKey::Track, MetaKey::Tracks}) {
      EXPECT_FALSE(values[static_cast<std::size_t>(key)]) << kMetaKeys[static_cast<std::size_t>(key)].name;
    }
  }
  // No title at all, and no timeline: those keys are empty, not "".
  const MetaValues bare = SessionMetadata(MediaSessionState{}, kNow);
  EXPECT_FALSE(bare[static_cast<std::size_t>(MetaKey::Title)]);
  EXPECT_EQ(Value(bare, MetaKey::Status), "Stopped");
}

TEST(CtlSessionMetadata, TheListLineAndThePlayerMatch) {
  MediaSessionState state;
  state.appId = "SpotifyAB.SpotifyMusic_zpdnekdrzrea0!Spotify";
  state.title = "Intro";
  EXPECT_EQ(SessionListLine(state), "Spotify\tSpotifyAB.SpotifyMusic_zpdnekdrzrea0!Spotify\tIntro");
  // Case doesn't matter, and ".exe" may follow the short name though the id has none. The whole
  // short name or whole id must match: a leading part such as "Spotif" is refused, and so is an
  // empty name.
  const std::pair<const char*, bool> names[] = {
      {"Spotify", true},  {"SPOTIFY.exe", true}, {"spotifyab.spotifymusic_zpdnekdrzrea0!spotify", true},
      {"Spotif", false},  {"SpotifyAB", false},  {"", false},
  };
  for (const auto& [name, matches] : names) EXPECT_EQ(SessionMatches(state, name), matches) << name;
}

}  // namespace
}  // namespace mirrowen::ctl
