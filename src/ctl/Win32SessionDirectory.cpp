#include "ctl/Win32SessionDirectory.h"

namespace ctl {

using namespace mirrowen::session;
using mirrowen::MediaSessionState;

Win32SessionDirectory::~Win32SessionDirectory() {
  Release(manager_);
  if (initialized_) api_.RoUninitialize();
}

Manager* Win32SessionDirectory::Manager() {
  if (opened_) return manager_;
  opened_ = true;
  // Where the system has no session manager nothing is loaded: XP to 8.1, Wine.
  if (!ManagerRegistered() || !api_.Load()) return nullptr;
  initialized_ = SUCCEEDED(api_.RoInitialize(1 /* RO_INIT_MULTITHREADED */));
  if (initialized_) manager_ = OpenManager(api_);
  return manager_;
}

std::optional<MediaSessionState> Win32SessionDirectory::Current() {
  mirrowen::session::Manager* manager = Manager();
  Session* session = nullptr;
  if (!manager || FAILED(manager->vtbl->GetCurrentSession(manager, &session)) || !session) return std::nullopt;
  std::optional<MediaSessionState> state = ReadSession(api_, session, last_);
  Release(session);
  if (state) last_ = state;
  return state;
}

std::vector<Session*> Win32SessionDirectory::SessionList() {
  std::vector<Session*> list;
  mirrowen::session::Manager* manager = Manager();
  VectorViewSession* sessions = nullptr;
  if (!manager || FAILED(manager->vtbl->GetSessions(manager, &sessions)) || !sessions) return list;
  UINT32 size = 0;
  if (FAILED(sessions->vtbl->get_Size(sessions, &size))) size = 0;
  for (UINT32 i = 0; i < size; ++i) {
    Session* session = nullptr;
    if (SUCCEEDED(sessions->vtbl->GetAt(sessions, i, &session)) && session) list.push_back(session);
  }
  Release(sessions);
  return list;
}

std::vector<MediaSessionState> Win32SessionDirectory::Sessions() {
  std::vector<MediaSessionState> states;
  for (Session* session : SessionList()) {
    // A session gone since the list was made is left out.
    if (std::optional<MediaSessionState> state = ReadSession(api_, session, std::nullopt)) states.push_back(*state);
    Release(session);
  }
  return states;
}

Session* Win32SessionDirectory::SessionWithId(const std::string& appId) {
  Session* found = nullptr;
  for (Session* session : SessionList()) {
    HSTRING id = nullptr;
    if (!found && SUCCEEDED(session->vtbl->get_SourceAppUserModelId(session, &id)) && TakeString(api_, id) == appId) {
      found = session;
    } else {
      Release(session);
    }
  }
  return found;
}

bool Win32SessionDirectory::Act(const std::string& appId, mirrowen::SessionAction action) {
  // A session has no volume: the system's, as the keyboard's keys change it.
  if (action == mirrowen::SessionAction::SystemVolumeUp || action == mirrowen::SessionAction::SystemVolumeDown) {
    PressVolumeKey(action == mirrowen::SessionAction::SystemVolumeUp);
    return true;
  }
  Session* session = SessionWithId(appId);
  if (!session) return false;
  const bool taken = RunSessionAction(session, action);
  Release(session);
  return taken;
}

std::int64_t Win32SessionDirectory::Now() { return DateTimeNow(); }

}  // namespace ctl
