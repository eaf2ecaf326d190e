#pragma once
// What mirrowenctl needs of the system's media sessions, so that its rules can run against a
// fake. The shell opens the session manager at the first call only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "player/MediaSessionState.h"
#include "player/SessionCommand.h"

namespace mirrowen::ctl {

class SessionDirectory {
 public:
  virtual ~SessionDirectory() = default;
  // The current session; nullopt for none, or where there is no session manager.
  virtual std::optional<MediaSessionState> Current() = 0;
  // Every session, in the order the system gives them.
  virtual std::vector<MediaSessionState> Sessions() = 0;
  // The action on the session with this app id (the volume's on the system); false when the
  // session is gone, did not answer in time or did not take it.
  virtual bool Act(const std::string& appId, SessionAction action) = 0;
  // The system's clock as a DateTime (100 ns since 1601), for the session's timeline.
  virtual std::int64_t Now() = 0;
};

}  // namespace mirrowen::ctl
