#pragma once
// The system's media sessions, read and driven on a thread of their own: every WinRT call runs
// there, so the window thread never waits on one. It keeps the current session's latest state,
// from the session manager's events and a fresh look about once a second.
#include <cstdint>
#include <memory>
#include <optional>

#include "player/MediaSessionState.h"

namespace mirrowen {

class MediaSessionWorker {
 public:
  // Starts the worker where the system registers the session manager (Windows 10 1809 and
  // later); nullptr elsewhere, with no thread started and nothing loaded.
  static std::unique_ptr<MediaSessionWorker> Start();
  ~MediaSessionWorker();
  MediaSessionWorker(const MediaSessionWorker&) = delete;
  MediaSessionWorker& operator=(const MediaSessionWorker&) = delete;

  // The current session's latest state; nullopt while there is none. Takes a lock, no call.
  std::optional<MediaSessionState> Current() const;
  // A player command (PlayerProtocol.h) for the current session, handed to the worker; returns
  // at once. The volume commands change the system's volume here, as the keyboard's keys do.
  void Command(std::uint32_t command);

  struct Shared;

 private:
  explicit MediaSessionWorker(Shared* shared) : shared_(shared) {}
  Shared* shared_;
};

}  // namespace mirrowen
