#pragma once
// Sends a command line's requests (ScriptCommandLine.h) to the demo player that runs.
#include <optional>

namespace demoplayer {

// The exit status once the command line's requests went to the running player: 0 every one
// taken, 1 no player or one refused, 2 words that make no request. nullopt when the command line
// is one that starts a player.
std::optional<int> DriveRunningPlayer(const wchar_t* commandLine);

}  // namespace demoplayer
