#include "status/StatusText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace mirrowen {
namespace {

TEST(StreamLine, NamesStereoOnlyForTwoChannels) {
  struct Case {
    std::int32_t sampleRate, bitRate, channels;
    const char* line;
  };
  const Case cases[] = {
      {44, 128, 2, "128 kbps 44 kHz Stereo"},
      {44, 128, 1, "128 kbps 44 kHz Mono"},
      {44, 128, 0, "128 kbps 44 kHz Mono"},
      {44, 128, -1, "128 kbps 44 kHz Mono"},
      {22, 64, 258, "64 kbps 22 kHz Mono"},  // only exactly 2 is stereo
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
      {0, 0, "1 / 0"},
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
      {-1, 83456, 0, nullptr},
      {245, -1, 0, nullptr},
      {-1, -1, 1, nullptr},
      {-2, 0, 1, "-00:-2"},
      {0, INT32_MAX, 0, " 35791:23"},
      {0, INT32_MIN, 0, " -35791:-23"},
      {INT32_MAX, 0, 1, "-35791394:07"},
      {INT32_MIN, 1000, 1, "--35791394:-9"},  // L - p below INT32_MIN
      {INT32_MIN, INT32_MAX, 1, "--35827185:-31"},
      {INT32_MAX, INT32_MIN, 1, "-35827185:30"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> text = TimeText(c.length, c.position, c.timeMode);
    if (c.text == nullptr) {
      EXPECT_FALSE(text.has_value()) << c.length << " " << c.position;
    } else {
      EXPECT_EQ(text.value_or("(none)"), c.text) << c.length << " " << c.position;
    }
  }
}

TEST(TrackTitle, CutsBetweenFirstDotAndFirstSuffix) {
  struct Case {
    std::string windowText;
    std::string title;
  };
  const Case cases[] = {
      {"7. Intro - Winamp", " Intro"},
      {"Intro - Winamp", "Intro"},
      {"7. Intro. Act 2 - Winamp", " Intro. Act 2"},
      {"Vol. 2 - Winamp", " 2"},
      {"7. Intro - Winamp Mix - Winamp", " Intro"},
      {"1. - Winamp", "1. - Winamp"},   // nothing between: shown whole
      {"1.x - Winamp", "x"},
      {" - Winamp", " - Winamp"},       // suffix at the start
      {"x - Winamp", "x"},
      {"Winamp", "Winamp"},
      {"7. Intro", "7. Intro"},
      {"7. Intro - winamp", "7. Intro - winamp"},  // case-sensitive
      {"Intro - Winamp. Live", "Intro - Winamp. Live"},  // the dot after the suffix
      {"", ""},
      {"...", "..."},
      {std::string("7.\0Intro - Winamp", 17), std::string("\0Intro", 6)},
      {"7. \xE9t\xE9 \x80 - Winamp", " \xE9t\xE9 \x80"},
      // UTF-8: the markers are ASCII, which no multi-byte sequence contains.
      {"3. \xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 - Winamp", " \xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"},
      {"\xE6\x97\xA5\xE6\x9C\xAC. \xF0\x9F\x8E\xB5 Mix. 2 - Winamp - Winamp",
       " \xF0\x9F\x8E\xB5 Mix. 2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrackTitle(c.windowText), c.title) << c.windowText;
  }
}

}  // namespace
}  // namespace mirrowen
