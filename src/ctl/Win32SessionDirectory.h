#pragma once
// The system's media sessions for mirrowenctl, read and driven on the calling thread: the session
// manager is opened at the first call only, so a run that a player window answers never loads it.
#include "ctl/SessionDirectory.h"
#include "player/session/MediaSessionCalls.h"

namespace ctl {

class Win32SessionDirectory : public mirrowen::ctl::SessionDirectory {
 public:
  Win32SessionDirectory() = default;
  ~Win32SessionDirectory() override;
  Win32SessionDirectory(const Win32SessionDirectory&) = delete;
  Win32SessionDirectory& operator=(const Win32SessionDirectory&) = delete;

  std::optional<mirrowen::MediaSessionState> Current() override;
  std::vector<mirrowen::MediaSessionState> Sessions() override;
  bool Act(const std::string& appId, mirrowen::SessionAction action) override;
  std::int64_t Now() override;

 private:
  // The manager; nullptr where there is none (no session manager, or it did not answer).
  mirrowen::session::Manager* Manager();
  // Every session the manager lists, each referenced; empty where there is no manager.
  std::vector<mirrowen::session::Session*> SessionList();
  // The session with this app id, referenced; nullptr when none has it.
  mirrowen::session::Session* SessionWithId(const std::string& appId);

  bool opened_ = false, initialized_ = false;
  mirrowen::session::ComBase api_;
  mirrowen::session::Manager* manager_ = nullptr;
  std::optional<mirrowen::MediaSessionState> last_;  // the current session's last state, for a follow
};

}  // namespace ctl
