/*
 * Checks which action a player command becomes for a media session, given its playback state and
 * whether its play/pause toggle is enabled.
 */
#include "player/SessionCommand.h"

#include <gtest/gtest.h>

#include "player/PlayerProtocol.h"

namespace mirrowen {
namespace {

using A = SessionAction;
using P = SessionPlayback;

TEST(SessionActionFor, EachCommandByTheSessionsState) {
  struct Case {
    std::uint32_t command;
    P playback;
    bool toggle;
    A action;
  };
  // Pause is where the rows turn on the state. With the toggle enabled it toggles; without it a
  // paused session gets Play, while a playing, stopped or changing one gets Pause. Volume goes to
  // the system's volume, and Open File(s), 0 and 40049 lead to no action.
  const Case cases[] = {
      {PC_PREVIOUS, P::Playing, true, A::SkipPrevious},
      {PC_PLAY, P::Paused, true, A::Play},
      {PC_PLAY, P::Playing, false, A::Play},
      {PC_PAUSE, P::Playing, true, A::TogglePlayPause},
      {PC_PAUSE, P::Paused, true, A::TogglePlayPause},
      {PC_PAUSE, P::Playing, false, A::Pause},
      {PC_PAUSE, P::Paused, false, A::Play},
      {PC_PAUSE, P::Stopped, false, A::Pause},
      {PC_PAUSE, P::Changing, false, A::Pause},
      {PC_STOP, P::Playing, true, A::Stop},
      {PC_NEXT, P::Paused, false, A::SkipNext},
      {PC_VOLUMEUP, P::Playing, true, A::SystemVolumeUp},
      {PC_VOLUMEDOWN, P::Playing, true, A::SystemVolumeDown},
      {PC_OPENFILES, P::Playing, true, A::None},
      {0, P::Playing, true, A::None},
      {40049, P::Paused, false, A::None},
  };
  for (const Case& c : cases) {
    MediaSessionState state;
    state.playback = c.playback;
    state.playPauseToggleEnabled = c.toggle;
    EXPECT_EQ(SessionActionFor(c.command, state), c.action)
        << c.command << " " << static_cast<int>(c.playback) << " " << c.toggle;
  }
}

}  // namespace
}  // namespace mirrowen
