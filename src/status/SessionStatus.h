#pragma once
// What the status panel shows while a media session is the source, from the latest state the
// session worker keeps. Platform-free.
#include <cstdint>
#include <string>

#include "player/MediaSessionState.h"
#include "player/PlayerSource.h"
#include "status/StatusPoll.h"

namespace mirrowen {

// The status group's caption for the source it shows.
inline constexpr const char* kPlayerStatusCaption = "Winamp status";
inline constexpr const char* kSessionStatusCaption = "Media status";
const char* StatusCaption(PlayerSource source);

// The session's playback as the player's status answer (PlayerProtocol.h): playing, paused, or
// stopped for any other.
std::int32_t PlayerStatusOf(SessionPlayback playback);

// The session's times in the units of the player's answers, -1 where the session gives none:
// the length in seconds (end - start), the position in ms from the start, moved on by the time
// since the session last set it while it plays, at most the length. now is a DateTime.
struct SessionTimes {
  std::int32_t lengthSeconds, positionMs;
};
SessionTimes TimesOf(const MediaSessionState& state, std::int64_t now);

// "Artist - Title", the title alone without an artist, the artist alone without a title.
std::string SessionTitle(const MediaSessionState& state);

// Writes the five labels for the session: the glyph of its playback status, the time by the
// player's time rule (left as it is when a time is unknown), the title, the player's short name
// as the stream line and an empty playlist line.
void ShowSession(const MediaSessionState& state, std::int64_t now, StatusView& view, std::int32_t timeMode);

}  // namespace mirrowen
