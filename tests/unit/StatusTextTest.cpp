#include "status/StatusText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "player/PlayerProtocol.h"

namespace mirrowen {
namespace {

TEST(StreamLine, StereoForTwoChannelsAndACountForMore) {
  struct Case {
    std::int32_t sampleRate, bitRate, channels;
    const char* line;
  };
  const Case cases[] = {
      {44, 128, 2, "128 kbps 44 kHz Stereo"},
      {44, 128, 1, "128 kbps 44 kHz Mono"},
      {44, 128, 0, "128 kbps 44 kHz Mono"},
      {44, 128, -1, "128 kbps 44 kHz Mono"},
      {22, 64, 258, "64 kbps 22 kHz 258 ch"},
      {48, 448, 6, "448 kbps 48 kHz 6 ch"},
      {48, 448, 3, "448 kbps 48 kHz 3 ch"},
      {44, 128, INT32_MAX, "128 kbps 44 kHz 2147483647 ch"},
      // A rate of 1000 or more is in Hz, rounded to the nearest kHz.
      {44100, 320, 2, "320 kbps 44 kHz Stereo"},
      {22050, 64, 1, "64 kbps 22 kHz Mono"},
      {48000, 448, 6, "448 kbps 48 kHz 6 ch"},
      {11025, 32, 1, "32 kbps 11 kHz Mono"},
      {1499, 8, 1, "8 kbps 1 kHz Mono"},
      {1500, 8, 1, "8 kbps 2 kHz Mono"},
      {999, 8, 1, "8 kbps 999 kHz Mono"},   // below 1000: kHz already
      {1000, 8, 1, "8 kbps 1 kHz Mono"},
      {INT32_MAX, 1, 2, "1 kbps 2147484 kHz Stereo"},
      {INT32_MIN, INT32_MAX, INT32_MIN, "2147483647 kbps -2147483648 kHz Mono"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StreamLine(c.sampleRate, c.bitRate, c.channels), c.line);
  }
}

TEST(PlaylistLine, CountsFromOneWithoutOverflow) {
  struct Case {
    std::int32_t length, position;
    const char* line;
  };
  const Case cases[] = {
      {12, 2, "3 / 12"},
      {0, 0, "0 / 0"},   // an empty playlist names no entry
      {0, -1, "0 / 0"},
      {0, 4, "0 / 0"},
      {1, 0, "1 / 1"},
      {5, -1, "0 / 5"},
      {7, INT32_MAX, "2147483648 / 7"},
      {7, INT32_MIN, "-2147483647 / 7"},
      {INT32_MIN, 0, "1 / -2147483648"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaylistLine(c.length, c.position), c.line) << c.length << " " << c.position;
  }
}

TEST(TimeText, ElapsedAndRemaining) {
  struct Case {
    std::int32_t length, position, timeMode;
    const char* text;  // nullptr: nothing to show
  };
  const Case cases[] = {
      {245, 83456, 0, " 01:23"},
      {245, 83456, 1, "-02:42"},
      {245, 83456, 2, "-02:42"},  // any mode but 0 is remaining
      {0, 3723000, 0, " 62:03"},
      {0, 6000000, 0, " 100:00"},
      {0, 0, 0, " 00:00"},
      {0, 999, 0, " 00:00"},
      {10, 0, 1, "-00:10"},
      {0, 1000, 1, "-00:-1"},         // past the end: not clamped, seconds keep the sign
      {0, 61000, 1, "--1:-1"},
      {0, 600000, 1, "--10:00"},
      {0, -5000, 0, " 00:-5"},        // a negative position other than -1 is a value
      {0, -1999, 0, " 00:-1"},        // truncated toward zero
      {245, -1, 0, nullptr},
      {-1, -1, 1, nullptr},
      {-2, 0, 1, "-00:-2"},
      // A stream: no length, so the elapsed time in either mode.
      {-1, 66000, 0, " 01:06"},
      {-1, 66000, 1, " 01:06"},
      {-1, 0, 1, " 00:00"},
      {-1, -5000, 0, nullptr},        // no length and no usable position
      {0, INT32_MAX, 0, " 35791:23"},
      {0, INT32_MIN, 0, " -35791:-23"},
      {INT32_MAX, 0, 1, "-35791394:07"},
      {INT32_MIN, 1000, 1, "--35791394:-9"},  // L - p below INT32_MIN
      {INT32_MIN, INT32_MAX, 1, "--35827185:-31"},
      {INT32_MAX, INT32_MIN, 1, "-35827185:30"},
  };
  for (const std::int32_t status : {kStatusPlaying, kStatusPaused, kStatusStopped}) {
    for (const Case& c : cases) {
      const std::optional<std::string> text = TimeText(c.length, c.position, c.timeMode, status);
      // Only a stopped player's missing position is shown, as the panel's "no value".
      const char* expected = c.text == nullptr && status == kStatusStopped && c.position == -1 ? "00:00" : c.text;
      if (expected == nullptr) {
        EXPECT_FALSE(text.has_value()) << status << ": " << c.length << " " << c.position;
      } else {
        EXPECT_EQ(text.value_or("(none)"), expected) << status << ": " << c.length << " " << c.position;
      }
    }
  }
  // Any other status answer keeps the missing position missing.
  EXPECT_FALSE(TimeText(245, -1, 0, 2).has_value());
  EXPECT_FALSE(TimeText(245, -1, 0, -1).has_value());
}

TEST(TrackTitle, CutsAfterThePlaylistNumberUpToTheFirstSuffix) {
  struct Case {
    std::string windowText;
    std::string title;
  };
  const Case cases[] = {
      {"7. Intro - Winamp", " Intro"},
      {"Intro - Winamp", "Intro"},
      {"7. Intro. Act 2 - Winamp", " Intro. Act 2"},
      {"7. Intro. Part 2 - Winamp", " Intro. Part 2"},
      {"123. Intro - Winamp [Paused]", " Intro"},
      {"7.Intro - Winamp", "Intro"},
      // A dot that does not follow a number from the very start is part of the title.
      {"Vol. 2 - Winamp", "Vol. 2"},
      {"Mr. Big - To Be With You - Winamp", "Mr. Big - To Be With You"},
      {"R.E.M. - Drive - Winamp [Stopped]", "R.E.M. - Drive"},
      {"2 Unlimited. No Limit - Winamp", "2 Unlimited. No Limit"},
      {" 7. Intro - Winamp", " 7. Intro"},
      {"x7. Intro - Winamp", "x7. Intro"},
      {". Intro - Winamp", ". Intro"},
      {"7. Intro - Winamp Mix - Winamp", " Intro"},
      {"1. - Winamp", "1. - Winamp"},   // nothing between: shown whole
      {"1.x - Winamp", "x"},
      {" - Winamp", " - Winamp"},       // suffix at the start
      {"x - Winamp", "x"},
      {"Winamp", "Winamp"},
      {"7. Intro", "7. Intro"},
      {"7. Intro - winamp", "7. Intro - winamp"},  // case-sensitive
      {"Intro - Winamp. Live", "Intro"},
      {"7.", "7."},
      {"7", "7"},
      {"", ""},
      {"...", "..."},
      {std::string("7.\0Intro - Winamp", 17), std::string("\0Intro", 6)},
      {"7. \xE9t\xE9 \x80 - Winamp", " \xE9t\xE9 \x80"},
      // UTF-8: the markers are ASCII, which no multi-byte sequence contains.
      {"3. \xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 - Winamp", " \xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"},
      {"\xE6\x97\xA5\xE6\x9C\xAC. \xF0\x9F\x8E\xB5 Mix. 2 - Winamp - Winamp",
       "\xE6\x97\xA5\xE6\x9C\xAC. \xF0\x9F\x8E\xB5 Mix. 2"},
      {"4. \xF0\x9F\x8E\xB5 Mix. 2 - Winamp - Winamp", " \xF0\x9F\x8E\xB5 Mix. 2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrackTitle(c.windowText), c.title) << c.windowText;
  }
}

}  // namespace
}  // namespace mirrowen
