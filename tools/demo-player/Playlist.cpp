#include "Playlist.h"

namespace demoplayer {

// Varied on purpose: a mono track, an odd rate, a track past 100 minutes, a dot in a title.
std::vector<Track> BuiltInPlaylist() {
  return {
      {"Harbour Lights at Noon", 245, 44100, 128, 2},
      {"Copper Kettle Waltz", 187, 48000, 192, 2},
      {"Signal from Vol. 9", 312, 22050, 64, 1},
      {"The Long Tide", 6123, 44100, 320, 2},
      {"Paper Lanterns", 98, 32000, 96, 2},
  };
}

Track BuiltInStream() { return {"Night Owls - Slow Rain (Harbour FM)", kStreamLength, 44100, 128, 2}; }

}  // namespace demoplayer
