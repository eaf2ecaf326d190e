/*
 * Checks how a session's app id is shortened to a name for display, and that an id which would
 * leave nothing is shown whole.
 */
#include "player/SessionPlayerName.h"

#include <gtest/gtest.h>

namespace mirrowen {
namespace {

TEST(SessionPlayerName, ShortFormOrTheRawId) {
  struct Case {
    const char *appId, *name;
  };
  // The folders before the last slash go, then one ".exe" in either case, so "a.exe.exe" keeps
  // "a.exe". With a "!" the part after it is the name, unless that part is empty.
  const Case cases[] = {
      {"Spotify.exe", "Spotify"},
      {"spotify.EXE", "spotify"},
      {"C:\\Program Files\\foobar2000\\foobar2000.exe", "foobar2000"},
      {"C:/Apps/MusicBee.exe", "MusicBee"},
      {"SpotifyAB.SpotifyMusic_zpdnekdrzrea0!Spotify", "Spotify"},
      {"Microsoft.ZuneMusic_8wekyb3d8bbwe!Microsoft.ZuneMusic", "Microsoft.ZuneMusic"},
      {"msedgewebview2.exe", "msedgewebview2"},
      {"308046B0AF4A39CB", "308046B0AF4A39CB"},
      {"Chromium.KQHOCDVUE4TUYKHVRZ2CDJXFKU", "Chromium.KQHOCDVUE4TUYKHVRZ2CDJXFKU"},
      {".exe", ".exe"},  // nothing before the extension: the id as it is
      {"Family!", "Family!"},
      {"C:\\Players\\", "C:\\Players\\"},
      {"a.exe.exe", "a.exe"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SessionPlayerName(c.appId), c.name) << c.appId;
  }
}

}  // namespace
}  // namespace mirrowen
