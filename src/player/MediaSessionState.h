#pragma once
// What Mirrowen keeps of the system's current media session: the latest answers of its
// properties, as plain values. Platform-free; the session worker fills it.
#include <cstdint>
#include <string>

namespace mirrowen {

// The session's playback status, as the system numbers it.
enum class SessionPlayback : std::int32_t { Closed = 0, Opened = 1, Changing = 2, Stopped = 3, Playing = 4, Paused = 5 };

// The timeline in the system's units: TimeSpans of 100 ns; lastUpdated a DateTime (100 ns since
// 1601, as a FILETIME), when the session last set Position.
struct SessionTimeline {
  std::int64_t start = 0, end = 0, position = 0, lastUpdated = 0;
};

struct MediaSessionState {
  std::string appId;  // SourceAppUserModelId, UTF-8
  std::string title, artist, album;  // UTF-8; empty when the session gives none
  SessionPlayback playback = SessionPlayback::Closed;
  bool hasTimeline = false;
  SessionTimeline timeline;
  bool playPauseToggleEnabled = false;
};

}  // namespace mirrowen
