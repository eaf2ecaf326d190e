#pragma once
// The demo player's built-in playlist: invented tracks with their stream details.
#include <cstdint>
#include <string>
#include <vector>

namespace demoplayer {

struct Track {
  std::string title;
  std::int32_t lengthSeconds;
  std::int32_t sampleRateKhz;
  std::int32_t bitRateKbps;
  std::int32_t channels;  // 2 stereo, 1 mono
};

// The five tracks every player starts with, in playlist order.
std::vector<Track> BuiltInPlaylist();

}  // namespace demoplayer
