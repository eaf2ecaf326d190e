#include "player/Source.h"

namespace mirrowen {

// Out of line: the vtable is made once, in the core, whatever other files build on it.
Source::~Source() = default;

// The session is asked first: where there is none (no session manager) the tick is the window
// player's alone, with no extra look-up of its window.
Source& SourceInOrder(Source& window, Source& session) {
  return session.Available() && !window.Available() ? session : window;
}

PlayerSource PollSources(WindowPlayerSource& window, Source& session, StatusView& view, std::int32_t timeMode) {
  Source& source = SourceInOrder(window, session);
  source.Show(view, timeMode);
  if (&source == &session) return PlayerSource::Session;
  return window.Window() != 0 ? PlayerSource::Window : PlayerSource::None;
}

}  // namespace mirrowen
