/*
 * Reads the system's current media session on a background thread, about once a second or sooner
 * when woken, and hands the result to the window thread. The two sides meet in Shared: its lock
 * guards the latest state and the queued commands, and one event wakes the thread for a command, a
 * system event or the stop. Each round runs the queued commands before it reads the session, so
 * the state published is one read after them.
 */
#include "player/session/MediaSessionWorker.h"

#include <string>
#include <vector>

#include "player/PlayerProtocol.h"
#include "player/SessionCommand.h"
#include "player/session/MediaSessionCalls.h"

namespace mirrowen {

using namespace session;

namespace {

// A fresh look at the sessions this often, since their events are not reliable.
constexpr DWORD kLookIntervalMs = 1000;
// How long the window thread waits for the worker to end at exit.
constexpr DWORD kStopWaitMs = 3000;

}  // namespace

// Deleted only when no thread can be using it: by Start when none was created, or by the
// destructor once the thread has ended.
struct MediaSessionWorker::Shared {
  CRITICAL_SECTION lock;
  std::optional<MediaSessionState> current;
  std::vector<std::uint32_t> commands;
  MediaSessionSignal* wake = nullptr;  // auto-reset: a command, an event or the stop
  volatile LONG stopping = 0;
  HANDLE thread = nullptr;

  Shared() { InitializeCriticalSection(&lock); }
  ~Shared() {
    DeleteCriticalSection(&lock);
    // Gives up one reference; a callback that the system still holds keeps the event open through
    // its own.
    if (wake) wake->Release();
    if (thread) CloseHandle(thread);
  }
  void Publish(const std::optional<MediaSessionState>& state) {
    EnterCriticalSection(&lock);
    current = state;
    LeaveCriticalSection(&lock);
  }
  std::vector<std::uint32_t> TakeCommands() {
    EnterCriticalSection(&lock);
    std::vector<std::uint32_t> taken;
    // The swap empties the queue in one short step, so commands run outside the lock and a slow
    // session does not hold up Current or Command.
    taken.swap(commands);
    LeaveCriticalSection(&lock);
    return taken;
  }
};

namespace {

using Shared = MediaSessionWorker::Shared;

// The worker's own state: the manager, the session whose events it listens to, and what it read.
class Worker {
 public:
  Worker(const ComBase& api, Shared& shared) : api_(api), shared_(shared) {}
  ~Worker() {
    Unwatch();
    if (manager_) {
      manager_->vtbl->remove_CurrentSessionChanged(manager_, currentToken_);
      manager_->vtbl->remove_SessionsChanged(manager_, sessionsToken_);
    }
    Release(manager_);
  }

  bool Open() {
    manager_ = OpenManager(api_);
    if (!manager_) return false;
    if (auto* handler = Callback<CurrentSessionChangedHandler, Manager, IInspectable*>::Create(shared_.wake)) {
      manager_->vtbl->add_CurrentSessionChanged(manager_, &handler->iface, &currentToken_);
      // The event source keeps its own reference to the handler, so only the creator's is dropped
      // here.
      handler->iface.vtbl->Release(&handler->iface);
    }
    if (auto* handler = Callback<SessionsChangedHandler, Manager, IInspectable*>::Create(shared_.wake)) {
      manager_->vtbl->add_SessionsChanged(manager_, &handler->iface, &sessionsToken_);
      handler->iface.vtbl->Release(&handler->iface);
    }
    return true;
  }

  void RunCommands() {
    // Taken before the session is asked for: with no current session these commands are dropped,
    // not kept for a later one.
    const std::vector<std::uint32_t> commands = shared_.TakeCommands();
    if (commands.empty()) return;
    Session* session = nullptr;
    if (FAILED(manager_->vtbl->GetCurrentSession(manager_, &session)) || !session) return;
    for (const std::uint32_t command : commands) {
      // The whole batch is resolved against the same last_, since Look renews it only afterwards.
      RunSessionAction(session, SessionActionFor(command, last_.value_or(MediaSessionState{})));
    }
    Release(session);
  }

  void Look() {
    Session* session = nullptr;
    if (FAILED(manager_->vtbl->GetCurrentSession(manager_, &session))) return;  // the last state stands
    if (!session) {
      Unwatch();
      Publish(std::nullopt);
      return;
    }
    // A session gone during the look leaves the last state standing until the next one.
    std::optional<MediaSessionState> state = ReadSession(api_, session, last_);
    // Watch takes its own reference, so the one from GetCurrentSession can be released right
    // after.
    if (state && (!watched_ || state->appId != watchedAppId_)) Watch(session, state->appId);
    Release(session);
    if (state) Publish(state);
  }

 private:
  void Publish(const std::optional<MediaSessionState>& state) {
    last_ = state;
    shared_.Publish(state);
  }

  // Listens to the session's own events: the system's objects for one session may differ from
  // look to look, so the session is told apart by its app id.
  void Watch(Session* session, const std::string& appId) {
    // This clears watchedAppId_ before appId is copied into it, so appId must not refer to that
    // member.
    Unwatch();
    session->vtbl->AddRef(session);
    watched_ = session;
    watchedAppId_ = appId;
    if (auto* handler = Callback<PlaybackInfoChangedHandler, Session, IInspectable*>::Create(shared_.wake)) {
      session->vtbl->add_PlaybackInfoChanged(session, &handler->iface, &playbackToken_);
      handler->iface.vtbl->Release(&handler->iface);
    }
    if (auto* handler = Callback<MediaPropertiesChangedHandler, Session, IInspectable*>::Create(shared_.wake)) {
      session->vtbl->add_MediaPropertiesChanged(session, &handler->iface, &propertiesToken_);
      handler->iface.vtbl->Release(&handler->iface);
    }
  }

  void Unwatch() {
    if (!watched_) return;
    watched_->vtbl->remove_PlaybackInfoChanged(watched_, playbackToken_);
    watched_->vtbl->remove_MediaPropertiesChanged(watched_, propertiesToken_);
    Release(watched_);
    watchedAppId_.clear();
  }

  const ComBase& api_;
  Shared& shared_;
  Manager* manager_ = nullptr;
  EventRegistrationToken currentToken_{}, sessionsToken_{}, playbackToken_{}, propertiesToken_{};
  Session* watched_ = nullptr;
  std::string watchedAppId_;
  std::optional<MediaSessionState> last_;
};

DWORD WINAPI RunWorker(void* parameter) {
  Shared& shared = *static_cast<Shared*>(parameter);
  ComBase api;
  // RoInitialize also succeeds with S_FALSE when the thread was already initialized, and that too
  // needs its RoUninitialize.
  if (!api.Load() || FAILED(api.RoInitialize(1 /* RO_INIT_MULTITHREADED */))) return 0;
  {
    // The inner block destroys the worker, and so releases its interface pointers, before the
    // runtime is uninitialized.
    Worker worker(api, shared);
    if (worker.Open()) {
      worker.Look();
      for (;;) {
        // The result does not matter: a timeout and a signal lead to the same round. A signal set
        // during a round makes the next wait return at once.
        WaitForSingleObject(shared.wake->event, kLookIntervalMs);
        if (shared.stopping) break;
        worker.RunCommands();
        worker.Look();
      }
    }
  }
  api.RoUninitialize();
  return 0;
}

}  // namespace

std::unique_ptr<MediaSessionWorker> MediaSessionWorker::Start() {
  if (!ManagerRegistered()) return nullptr;
  auto* shared = new Shared;
  shared->wake = MediaSessionSignal::Create(true);
  // Without a wake event no thread is created, so the one test below covers both failures.
  if (shared->wake) shared->thread = CreateThread(nullptr, 0, RunWorker, shared, 0, nullptr);
  if (!shared->thread) {
    delete shared;
    return nullptr;
  }
  return std::unique_ptr<MediaSessionWorker>(new MediaSessionWorker(shared));
}

MediaSessionWorker::~MediaSessionWorker() {
  // Set before the event, or the worker could wake, miss the flag and start another round.
  InterlockedExchange(&shared_->stopping, 1);
  SetEvent(shared_->wake->event);
  // A worker stuck in a call past the wait keeps its block: the process ends around it.
  if (WaitForSingleObject(shared_->thread, kStopWaitMs) == WAIT_OBJECT_0) delete shared_;
}

std::optional<MediaSessionState> MediaSessionWorker::Current() const {
  EnterCriticalSection(&shared_->lock);
  // Copied under the lock, so the caller's state stays whole while the worker publishes the next
  // one.
  std::optional<MediaSessionState> state = shared_->current;
  LeaveCriticalSection(&shared_->lock);
  return state;
}

void MediaSessionWorker::Command(std::uint32_t command) {
  // The empty state serves only to sort the command; RunCommands resolves it again with the last
  // state read. Volume keys are pressed on the calling thread and need no session.
  switch (SessionActionFor(command, MediaSessionState{})) {
    case SessionAction::None: return;
    case SessionAction::SystemVolumeUp: PressVolumeKey(true); return;
    case SessionAction::SystemVolumeDown: PressVolumeKey(false); return;
    default: break;
  }
  EnterCriticalSection(&shared_->lock);
  shared_->commands.push_back(command);
  LeaveCriticalSection(&shared_->lock);
  // Signalled after the push: the other way round, the worker could find the queue empty and leave
  // the command until the next look.
  SetEvent(shared_->wake->event);
}

}  // namespace mirrowen
