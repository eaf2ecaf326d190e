#pragma once
// The short name of the player behind a media session, from the session's app id. Platform-free.
#include <string>
#include <string_view>

namespace mirrowen {

// "Spotify" for "Spotify.exe", "C:\Apps\foobar2000.exe" or
// "SpotifyAB.SpotifyMusic_zpdnekdrzrea0!Spotify": the package's app name after "!", a path's
// file name, without ".exe". An id that leaves nothing gives itself, whole.
std::string SessionPlayerName(std::string_view appId);

}  // namespace mirrowen
