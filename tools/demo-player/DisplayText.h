#pragma once
// The lines the demo player shows to a person watching a demo.
#include <cstdint>
#include <string>

#include "PlayerModel.h"

namespace demoplayer {

// "Play (40045)"; an unknown id shows as "Command 123".
std::string CommandName(std::uint32_t id);
// Milliseconds as "MM:SS", minutes unwrapped; negative values as "00:00".
std::string FormatClock(std::int64_t ms);

std::string TrackLine(const PlayerModel& model);   // "Track 2 / 5: Copper Kettle Waltz"
std::string TimeLine(const PlayerModel& model);    // "Playing  01:23 / 03:07"
std::string VolumeLine(const PlayerModel& model);  // "Volume 200 / 255, Open File(s) asked 1x"
std::string ScriptLine(const PlayerModel& model);  // what a test has changed

}  // namespace demoplayer
