#pragma once
// What a button's or hot key's command does for a media session. Platform-free.
#include <cstdint>

#include "player/MediaSessionState.h"

namespace mirrowen {

enum class SessionAction {
  None,  // the command has no meaning for a session (Open File(s))
  SkipPrevious,
  Play,
  Pause,
  TogglePlayPause,
  Stop,
  SkipNext,
  SystemVolumeUp,  // a session has no volume: the system's, as the keyboard's volume keys do
  SystemVolumeDown,
};

// The player command ids (PlayerProtocol.h) mapped for a session in this state. Pause toggles,
// as the player's Pause button does: by the session's toggle when it offers one, else by
// playing a paused session and pausing any other.
SessionAction SessionActionFor(std::uint32_t command, const MediaSessionState& state);

}  // namespace mirrowen
