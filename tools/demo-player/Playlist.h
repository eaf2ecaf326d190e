#pragma once
// The demo player's built-in playlist: invented tracks with their stream details.
#include <cstdint>
#include <string>
#include <vector>

namespace demoplayer {

// A stream has no length for as long as it plays.
inline constexpr std::int32_t kStreamLength = -1;

struct Track {
  std::string title;
  std::int32_t lengthSeconds;  // kStreamLength for a stream
  std::int32_t sampleRateHz;
  std::int32_t bitRateKbps;
  std::int32_t channels;  // 2 stereo, 1 mono, 6 for 5.1
};

// The five tracks every player starts with, in playlist order.
std::vector<Track> BuiltInPlaylist();

// A radio stream, for a player started with one.
Track BuiltInStream();

}  // namespace demoplayer
