/*
 * Forwards a player source's questions and commands to one session worker, and answers as having
 * no player when that worker could not be started.
 */
#include "player/session/MediaSessionSource.h"

#include "player/session/MediaSessionCalls.h"
#include "status/SessionStatus.h"

namespace mirrowen {

MediaSessionSource::MediaSessionSource() : worker_(MediaSessionWorker::Start()) {}
MediaSessionSource::~MediaSessionSource() = default;

bool MediaSessionSource::Available() { return worker_ && worker_->Current().has_value(); }

void MediaSessionSource::Show(StatusView& view, std::int32_t timeMode) {
  if (!worker_) return;
  const std::optional<MediaSessionState> state = worker_->Current();
  if (!state) return;
  ShowSession(*state, session::DateTimeNow(), view, timeMode);
}

bool MediaSessionSource::Command(std::uint32_t command) {
  if (!worker_) return false;
  worker_->Command(command);
  // True means that the worker was given the command, not that it ran.
  return true;
}

}  // namespace mirrowen
