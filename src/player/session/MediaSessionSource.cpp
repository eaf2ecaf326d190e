#include "player/session/MediaSessionSource.h"

#include <windows.h>

#include "status/SessionStatus.h"

namespace mirrowen {

MediaSessionSource::MediaSessionSource() : worker_(MediaSessionWorker::Start()) {}
MediaSessionSource::~MediaSessionSource() = default;

bool MediaSessionSource::Available() { return worker_ && worker_->Current().has_value(); }

void MediaSessionSource::Show(StatusView& view, std::int32_t timeMode) {
  if (!worker_) return;
  const std::optional<MediaSessionState> state = worker_->Current();
  if (!state) return;
  // The session's LastUpdatedTime is a DateTime: the system's clock in FILETIME units.
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ShowSession(*state, static_cast<std::int64_t>((static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime),
              view, timeMode);
}

bool MediaSessionSource::Command(std::uint32_t command) {
  if (!worker_) return false;
  worker_->Command(command);
  return true;
}

}  // namespace mirrowen
