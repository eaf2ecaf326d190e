#include "player/session/MediaSessionWorker.h"

#include <iterator>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "player/PlayerProtocol.h"
#include "player/SessionCommand.h"
#include "player/session/MediaSessionInterfaces.h"
#include "text/Utf.h"

namespace mirrowen {

using namespace session;

namespace {

#define MIRROWEN_MANAGER_CLASS "Windows.Media.Control.GlobalSystemMediaTransportControlsSessionManager"
constexpr wchar_t kManagerClass[] = L"" MIRROWEN_MANAGER_CLASS;
constexpr char kManagerKey[] = "Software\\Microsoft\\WindowsRuntime\\ActivatableClassId\\" MIRROWEN_MANAGER_CLASS;
// Every asynchronous operation gets this long, as a query to the player window does.
constexpr DWORD kOperationLimitMs = 1000;
// A fresh look at the sessions this often, since their events are not reliable.
constexpr DWORD kLookIntervalMs = 1000;
// How long the window thread waits for the worker to end at exit.
constexpr DWORD kStopWaitMs = 3000;

constexpr GUID kIidUnknown{0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID kIidAgileObject{0x94ea2b94, 0xe9cc, 0x49e0, {0xc0, 0xff, 0xee, 0x64, 0xca, 0x8f, 0x5b, 0x90}};

// combase.dll's functions, looked up at run time from the system folder, so that the exe still
// starts on systems without it.
struct ComBase {
  HRESULT(WINAPI* RoInitialize)(INT32 type) = nullptr;
  void(WINAPI* RoUninitialize)() = nullptr;
  HRESULT(WINAPI* RoGetActivationFactory)(HSTRING classId, const GUID* iid, void** factory) = nullptr;
  HRESULT(WINAPI* WindowsCreateString)(const wchar_t* text, UINT32 length, HSTRING* string) = nullptr;
  HRESULT(WINAPI* WindowsDeleteString)(HSTRING string) = nullptr;
  const wchar_t*(WINAPI* WindowsGetStringRawBuffer)(HSTRING string, UINT32* length) = nullptr;

  bool Load() {
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;
    const std::string path = std::string(folder, length) + "\\combase.dll";
    HMODULE module = LoadLibraryA(path.c_str());
    if (!module) return false;
    const auto find = [module](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
          reinterpret_cast<void*>(GetProcAddress(module, name)));
      return function != nullptr;
    };
    return find(RoInitialize, "RoInitialize") && find(RoUninitialize, "RoUninitialize") &&
           find(RoGetActivationFactory, "RoGetActivationFactory") &&
           find(WindowsCreateString, "WindowsCreateString") && find(WindowsDeleteString, "WindowsDeleteString") &&
           find(WindowsGetStringRawBuffer, "WindowsGetStringRawBuffer");
  }
};

template <class Interface>
void Release(Interface*& object) {
  if (object) object->vtbl->Release(object);
  object = nullptr;
}

template <class Interface>
using VtblOf = std::remove_cv_t<std::remove_pointer_t<decltype(Interface::vtbl)>>;

}  // namespace

// An event shared by the worker and the callbacks that set it, closed with its last reference:
// a callback the system calls after the worker gave up on it still finds a live one.
struct MediaSessionSignal {
  volatile LONG references;
  HANDLE event;

  static MediaSessionSignal* Create(bool autoReset) {
    HANDLE event = CreateEventW(nullptr, autoReset ? FALSE : TRUE, FALSE, nullptr);
    if (!event) return nullptr;
    auto* signal = new (std::nothrow) MediaSessionSignal{1, event};
    if (!signal) CloseHandle(event);
    return signal;
  }
  void AddRef() { InterlockedIncrement(&references); }
  void Release() {
    if (InterlockedDecrement(&references) == 0) {
      CloseHandle(event);
      delete this;
    }
  }
};

namespace {

using Signal = MediaSessionSignal;

// A callback object the system calls from any thread: it counts its references and, when
// called, notes what it is told and sets its signal.
template <class Handler, class Sender, class Argument>
struct Callback {
  Handler iface;
  LONG references;
  Signal* signal;
  volatile LONG status;

  static Callback* Create(Signal* signal) {
    auto* callback = new (std::nothrow) Callback{{&kVtbl}, 1, signal, -1};
    if (callback) signal->AddRef();
    return callback;
  }
  static Callback* Of(Handler* self) { return reinterpret_cast<Callback*>(self); }

  static HRESULT __stdcall QueryInterface(Handler* self, const GUID* iid, void** out) {
    if (IsEqualGUID(*iid, kIidUnknown) || IsEqualGUID(*iid, Handler::kIid) || IsEqualGUID(*iid, kIidAgileObject)) {
      AddRef(self);
      *out = self;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  static ULONG __stdcall AddRef(Handler* self) { return static_cast<ULONG>(InterlockedIncrement(&Of(self)->references)); }
  static ULONG __stdcall Release(Handler* self) {
    const LONG left = InterlockedDecrement(&Of(self)->references);
    if (left == 0) {
      Of(self)->signal->Release();
      delete Of(self);
    }
    return static_cast<ULONG>(left);
  }
  static HRESULT __stdcall Invoke(Handler* self, Sender*, Argument argument) {
    if constexpr (std::is_same_v<Argument, INT32>) InterlockedExchange(&Of(self)->status, argument);
    SetEvent(Of(self)->signal->event);
    return S_OK;
  }
  static inline const VtblOf<Handler> kVtbl = {QueryInterface, AddRef, Release, Invoke};
};

template <class Operation>
void CloseOperation(Operation* operation, bool cancel) {
  AsyncInfo* info = nullptr;
  if (SUCCEEDED(operation->vtbl->QueryInterface(operation, &AsyncInfo::kIid, reinterpret_cast<void**>(&info))) && info) {
    if (cancel) info->vtbl->Cancel(info);
    info->vtbl->Close(info);
    Release(info);
  }
}

// Waits at most kOperationLimitMs for the operation, takes its result and closes it. A handler
// called inside put_Completed (an operation already done) has set the event before the wait.
template <class Handler, class Operation, class Result>
HRESULT Await(Operation* operation, Result* result) {
  Signal* done = Signal::Create(false);
  auto* callback = done ? Callback<Handler, Operation, INT32>::Create(done) : nullptr;
  HRESULT hr = E_OUTOFMEMORY;
  bool finished = false;
  if (callback) {
    hr = operation->vtbl->put_Completed(operation, &callback->iface);
    if (SUCCEEDED(hr)) {
      finished = WaitForSingleObject(done->event, kOperationLimitMs) == WAIT_OBJECT_0;
      if (!finished) {
        hr = HRESULT_FROM_WIN32(ERROR_TIMEOUT);
      } else if (callback->status == kAsyncCompleted) {
        hr = operation->vtbl->GetResults(operation, result);
      } else {
        hr = E_FAIL;
      }
    }
    callback->iface.vtbl->Release(&callback->iface);
  }
  CloseOperation(operation, !finished);
  operation->vtbl->Release(operation);
  if (done) done->Release();
  return hr;
}

std::string TakeString(const ComBase& api, HSTRING string) {
  if (!string) return {};
  UINT32 length = 0;
  const wchar_t* text = api.WindowsGetStringRawBuffer(string, &length);
  std::string utf8 = text ? Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text), length)) : "";
  api.WindowsDeleteString(string);
  return utf8;
}

}  // namespace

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
    HSTRING name = nullptr;
    if (FAILED(api_.WindowsCreateString(kManagerClass, static_cast<UINT32>(std::size(kManagerClass) - 1), &name))) return false;
    ManagerStatics* statics = nullptr;
    // REGDB_E_CLASSNOTREG (Windows 8 to 10 1803) or E_ACCESSDENIED: no sessions here.
    const HRESULT found = api_.RoGetActivationFactory(name, &ManagerStatics::kIid, reinterpret_cast<void**>(&statics));
    api_.WindowsDeleteString(name);
    if (FAILED(found) || !statics) return false;
    AsyncOperationManager* request = nullptr;
    HRESULT hr = statics->vtbl->RequestAsync(statics, &request);
    Release(statics);
    if (FAILED(hr) || !request) return false;
    if (FAILED(Await<AsyncOperationManagerHandler>(request, &manager_)) || !manager_) {
      manager_ = nullptr;
      return false;
    }
    if (auto* handler = Callback<CurrentSessionChangedHandler, Manager, IInspectable*>::Create(shared_.wake)) {
      manager_->vtbl->add_CurrentSessionChanged(manager_, &handler->iface, &currentToken_);
      handler->iface.vtbl->Release(&handler->iface);
    }
    if (auto* handler = Callback<SessionsChangedHandler, Manager, IInspectable*>::Create(shared_.wake)) {
      manager_->vtbl->add_SessionsChanged(manager_, &handler->iface, &sessionsToken_);
      handler->iface.vtbl->Release(&handler->iface);
    }
    return true;
  }

  void RunCommands() {
    const std::vector<std::uint32_t> commands = shared_.TakeCommands();
    if (commands.empty()) return;
    Session* session = nullptr;
    if (FAILED(manager_->vtbl->GetCurrentSession(manager_, &session)) || !session) return;
    for (const std::uint32_t command : commands) {
      AsyncOperationBoolean* operation = nullptr;
      HRESULT hr = E_NOTIMPL;
      switch (SessionActionFor(command, last_.value_or(MediaSessionState{}))) {
        case SessionAction::SkipPrevious: hr = session->vtbl->TrySkipPreviousAsync(session, &operation); break;
        case SessionAction::Play: hr = session->vtbl->TryPlayAsync(session, &operation); break;
        case SessionAction::Pause: hr = session->vtbl->TryPauseAsync(session, &operation); break;
        case SessionAction::TogglePlayPause: hr = session->vtbl->TryTogglePlayPauseAsync(session, &operation); break;
        case SessionAction::Stop: hr = session->vtbl->TryStopAsync(session, &operation); break;
        case SessionAction::SkipNext: hr = session->vtbl->TrySkipNextAsync(session, &operation); break;
        default: break;
      }
      boolean taken = 0;
      if (SUCCEEDED(hr) && operation) Await<AsyncOperationBooleanHandler>(operation, &taken);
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
    std::optional<MediaSessionState> state = Read(session);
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

  // The session's state; nullopt when it is gone (its id no longer answers).
  std::optional<MediaSessionState> Read(Session* session) {
    MediaSessionState state;
    HSTRING id = nullptr;
    if (FAILED(session->vtbl->get_SourceAppUserModelId(session, &id))) return std::nullopt;
    state.appId = TakeString(api_, id);
    PlaybackInfo* info = nullptr;
    if (SUCCEEDED(session->vtbl->GetPlaybackInfo(session, &info)) && info) {
      INT32 status = 0;
      if (SUCCEEDED(info->vtbl->get_PlaybackStatus(info, &status))) state.playback = static_cast<SessionPlayback>(status);
      PlaybackControls* controls = nullptr;
      if (SUCCEEDED(info->vtbl->get_Controls(info, &controls)) && controls) {
        boolean toggle = 0;
        if (SUCCEEDED(controls->vtbl->get_IsPlayPauseToggleEnabled(controls, &toggle))) state.playPauseToggleEnabled = toggle != 0;
        Release(controls);
      }
      Release(info);
    }
    TimelineProperties* timeline = nullptr;
    if (SUCCEEDED(session->vtbl->GetTimelineProperties(session, &timeline)) && timeline) {
      SessionTimeline& t = state.timeline;
      state.hasTimeline = SUCCEEDED(timeline->vtbl->get_StartTime(timeline, &t.start)) &&
                          SUCCEEDED(timeline->vtbl->get_EndTime(timeline, &t.end)) &&
                          SUCCEEDED(timeline->vtbl->get_Position(timeline, &t.position)) &&
                          SUCCEEDED(timeline->vtbl->get_LastUpdatedTime(timeline, &t.lastUpdated));
      Release(timeline);
    }
    AsyncOperationMediaProperties* request = nullptr;
    MediaProperties* properties = nullptr;
    if (SUCCEEDED(session->vtbl->TryGetMediaPropertiesAsync(session, &request)) && request &&
        SUCCEEDED(Await<AsyncOperationMediaPropertiesHandler>(request, &properties)) && properties) {
      HSTRING text = nullptr;
      if (SUCCEEDED(properties->vtbl->get_Title(properties, &text))) state.title = TakeString(api_, text);
      text = nullptr;
      if (SUCCEEDED(properties->vtbl->get_Artist(properties, &text))) state.artist = TakeString(api_, text);
      text = nullptr;
      if (SUCCEEDED(properties->vtbl->get_AlbumTitle(properties, &text))) state.album = TakeString(api_, text);
      Release(properties);
    } else if (last_ && last_->appId == state.appId) {
      // No answer this time: the session keeps the titles it last gave.
      state.title = last_->title;
      state.artist = last_->artist;
      state.album = last_->album;
    }
    return state;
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
  if (!api.Load() || FAILED(api.RoInitialize(1 /* RO_INIT_MULTITHREADED */))) return 0;
  {
    Worker worker(api, shared);
    if (worker.Open()) {
      worker.Look();
      for (;;) {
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

// Whether the system registers the session manager at all: Windows 10 1809 and later do, under
// the key where the runtime looks its classes up. Older systems and Wine do not.
bool ManagerRegistered() {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kManagerKey, 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
  RegCloseKey(handle);
  return true;
}

void PressKey(BYTE key) {
  keybd_event(key, 0, KEYEVENTF_EXTENDEDKEY, 0);
  keybd_event(key, 0, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
}

}  // namespace

std::unique_ptr<MediaSessionWorker> MediaSessionWorker::Start() {
  if (!ManagerRegistered()) return nullptr;
  auto* shared = new Shared;
  shared->wake = MediaSessionSignal::Create(true);
  if (shared->wake) shared->thread = CreateThread(nullptr, 0, RunWorker, shared, 0, nullptr);
  if (!shared->thread) {
    delete shared;
    return nullptr;
  }
  return std::unique_ptr<MediaSessionWorker>(new MediaSessionWorker(shared));
}

MediaSessionWorker::~MediaSessionWorker() {
  InterlockedExchange(&shared_->stopping, 1);
  SetEvent(shared_->wake->event);
  // A worker stuck in a call past the wait keeps its block: the process ends around it.
  if (WaitForSingleObject(shared_->thread, kStopWaitMs) == WAIT_OBJECT_0) delete shared_;
}

std::optional<MediaSessionState> MediaSessionWorker::Current() const {
  EnterCriticalSection(&shared_->lock);
  std::optional<MediaSessionState> state = shared_->current;
  LeaveCriticalSection(&shared_->lock);
  return state;
}

void MediaSessionWorker::Command(std::uint32_t command) {
  switch (SessionActionFor(command, MediaSessionState{})) {
    case SessionAction::None: return;
    case SessionAction::SystemVolumeUp: PressKey(VK_VOLUME_UP); return;
    case SessionAction::SystemVolumeDown: PressKey(VK_VOLUME_DOWN); return;
    default: break;
  }
  EnterCriticalSection(&shared_->lock);
  shared_->commands.push_back(command);
  LeaveCriticalSection(&shared_->lock);
  SetEvent(shared_->wake->event);
}

}  // namespace mirrowen
