#pragma once
// Command-line options of the demo player, so a test can start it in a known state.
#include <cstdint>
#include <string>

namespace demoplayer {

enum class PlayState : std::int32_t { kStopped = 0, kPlaying = 1, kPaused = 3 };

struct StartOptions {
  PlayState state = PlayState::kPlaying;
  bool clockRunning = true;    // false: the position stays where it is while playing
  std::int32_t track = 0;      // playlist index
  std::int32_t positionMs = 0;
  bool emptyPlaylist = false;
  bool stream = false;         // the start track is a radio stream
  bool scroll = false;         // the window text scrolls, every 200 ms
  bool numbered = true;        // the window text starts with the playlist number
  bool imitation = false;      // a player that imitates the window: ANSI, Hz, never paused
  std::int32_t dialogMs = 1000;  // how long the file dialog stays open; 0 until it is closed
};

// Reads "--playing", "--paused", "--stopped", "--fixed-clock", "--track=N" (from 0),
// "--position=MS", "--empty", "--stream", "--scroll", "--no-number", "--imitation" and
// "--dialog-ms=MS". Unknown words and bad numbers are ignored, so a typo still gives a player;
// values out of range are clamped by the model.
StartOptions ParseStartOptions(const std::string& commandLine);

}  // namespace demoplayer
