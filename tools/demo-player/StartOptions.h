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
};

// Reads "--playing", "--paused", "--stopped", "--fixed-clock", "--track=N" (from 0),
// "--position=MS" and "--empty". Unknown words and bad numbers are ignored, so a typo still
// gives a player; values out of range are clamped by the model.
StartOptions ParseStartOptions(const std::string& commandLine);

}  // namespace demoplayer
