/*
 * Turns a player command id into one action for the session and does nothing else, so the caller
 * still has to carry the action out.
 */
#include "player/SessionCommand.h"

#include "player/PlayerProtocol.h"

namespace mirrowen {

SessionAction SessionActionFor(std::uint32_t command, const MediaSessionState& state) {
  switch (command) {
    case PC_PREVIOUS: return SessionAction::SkipPrevious;
    case PC_PLAY: return SessionAction::Play;
    case PC_PAUSE:
      if (state.playPauseToggleEnabled) return SessionAction::TogglePlayPause;
      // Without a toggle only Paused (5) gives Play; Playing (4), Stopped (3) and Closed (0) alike
      // give Pause.
      return state.playback == SessionPlayback::Paused ? SessionAction::Play : SessionAction::Pause;
    case PC_STOP: return SessionAction::Stop;
    case PC_NEXT: return SessionAction::SkipNext;
    case PC_VOLUMEUP: return SessionAction::SystemVolumeUp;
    case PC_VOLUMEDOWN: return SessionAction::SystemVolumeDown;
    default: return SessionAction::None;
  }
}

}  // namespace mirrowen
