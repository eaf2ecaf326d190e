// The stand-in session manager: a DLL the test registers as the system's media-session class in
// the Wine prefix. Its vtables come from the ABI table (each slot logs its name); what it
// answers comes from the test's script (StandInProtocol.h).
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "StandInProtocol.h"

namespace stand_in {
namespace {

struct HStringHeader;
using HSTRING = HStringHeader*;
using INT64 = std::int64_t;
using INT32 = std::int32_t;
using UINT32 = std::uint32_t;
using boolean = unsigned char;
struct EventRegistrationToken {
  INT64 value;
};

constexpr HRESULT kDisconnected = static_cast<HRESULT>(0x80010108);   // RPC_E_DISCONNECTED
constexpr HRESULT kOutOfBounds = static_cast<HRESULT>(0x8000000B);  // E_BOUNDS
constexpr HRESULT kIllegalCall = static_cast<HRESULT>(0x8000000E);    // E_ILLEGAL_METHOD_CALL
constexpr INT32 kStarted = 0, kCompleted = 1, kCanceled = 2;

Block* OpenBlock() {
  static Block* block = [] {
    HANDLE map = OpenFileMappingA(FILE_MAP_WRITE, FALSE, kBlockName);
    void* view = map ? MapViewOfFile(map, FILE_MAP_WRITE, 0, 0, sizeof(Block)) : nullptr;
    if (view) return static_cast<Block*>(view);
    static Block empty{};  // no script: no sessions
    empty.script.current = -1;
    return &empty;
  }();
  return block;
}
Script& Now() { return OpenBlock()->script; }

volatile LONG* AsLong(std::uint32_t& value) { return reinterpret_cast<volatile LONG*>(&value); }

void TallyThread(Block* block) {
  const LONG me = static_cast<LONG>(GetCurrentThreadId());
  for (ThreadCalls& entry : block->threads) {
    if (static_cast<LONG>(entry.threadId) != me && InterlockedCompareExchange(AsLong(entry.threadId), me, 0) != 0)
      continue;
    InterlockedIncrement(AsLong(entry.calls));
    return;
  }
  InterlockedIncrement(AsLong(block->untallied));
}

void LogCall(const char* call) {
  Block* block = OpenBlock();
  TallyThread(block);
  const LONG index = InterlockedIncrement(AsLong(block->callCount)) - 1;
  if (index < kMaxCalls) lstrcpynA(block->calls[index], call, kCallBytes);
}

CRITICAL_SECTION& Lock() {
  static CRITICAL_SECTION lock = [] {
    CRITICAL_SECTION made;
    InitializeCriticalSection(&made);
    return made;
  }();
  return lock;
}
struct Locked {
  Locked() { EnterCriticalSection(&Lock()); }
  ~Locked() { LeaveCriticalSection(&Lock()); }
};

HRESULT MakeString(const char* utf8, HSTRING* out) {
  using Create = HRESULT(WINAPI*)(const wchar_t*, UINT32, HSTRING*);
  static auto create = reinterpret_cast<Create>(
      reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("combase.dll"), "WindowsCreateString")));
  wchar_t wide[kTextBytes];
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, kTextBytes);
  *out = nullptr;
  if (!create || length <= 1) return S_OK;  // the empty string is null
  return create(wide, static_cast<UINT32>(length - 1), out);
}

enum class Kind { Statics, Manager, Session, Properties, Playback, Controls, Timeline, Operation, Sessions };

struct Object {
  const void* const* vtbl;
  const void* const* infoVtbl;  // the IAsyncInfo of an operation, beside its own interface
  volatile LONG references;
  const GUID* iid;
  Kind kind;
  int session;
  // An operation's state, under Lock().
  INT32 status;
  void* handler;
  Object* result;
  boolean booleanResult;
};

Object* ObjectOf(const char* interface, void* self) {
  if (std::strcmp(interface, "AsyncInfo") == 0) return reinterpret_cast<Object*>(static_cast<void**>(self) - 1);
  return static_cast<Object*>(self);
}

constexpr GUID kIidUnknown{0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID kIidInspectable{0xaf86e2e0, 0xb12d, 0x4c6a, {0x9c, 0x5a, 0xd7, 0xaa, 0x65, 0x10, 0x1e, 0x90}};
constexpr GUID kIidAgile{0x94ea2b94, 0xe9cc, 0x49e0, {0xc0, 0xff, 0xee, 0x64, 0xca, 0x8f, 0x5b, 0x90}};

ULONG Base_AddRef(Object* self) { return static_cast<ULONG>(InterlockedIncrement(&self->references)); }
void ReleaseHandler(void* handler);
ULONG Base_Release(Object* self) {
  const LONG left = InterlockedDecrement(&self->references);
  if (left == 0) {
    if (self->handler) ReleaseHandler(self->handler);
    if (self->result) Base_Release(self->result);
    delete self;
  }
  return static_cast<ULONG>(left);
}
HRESULT Base_QueryInterface(Object* self, const GUID* iid, void** out);

#include "StandInVtables.h"


HRESULT Base_QueryInterface(Object* self, const GUID* iid, void** out) {
  if (IsEqualGUID(*iid, kIidUnknown) || IsEqualGUID(*iid, kIidInspectable) || IsEqualGUID(*iid, kIidAgile) ||
      IsEqualGUID(*iid, *self->iid)) {
    Base_AddRef(self);
    *out = self;
    return S_OK;
  }
  if (self->infoVtbl && IsEqualGUID(*iid, kIidAsyncInfo)) {
    Base_AddRef(self);
    *out = &self->infoVtbl;
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

void AddRefHandler(void* handler) {
  using Method = ULONG(__stdcall*)(void*);
  reinterpret_cast<Method>((*static_cast<void***>(handler))[1])(handler);
}
void ReleaseHandler(void* handler) {
  using Method = ULONG(__stdcall*)(void*);
  reinterpret_cast<Method>((*static_cast<void***>(handler))[2])(handler);
}

Object* Make(Kind kind, const void* const* vtbl, const GUID& iid, int session = -1) {
  return new Object{vtbl, nullptr, 1, &iid, kind, session, kStarted, nullptr, nullptr, 0};
}

// The script's session this object stands for; nullptr once it is gone from the script.
const Session* SessionOf(const Object* self) {
  const Script& script = Now();
  if (self->session < 0 || self->session >= script.sessionCount || self->session >= kMaxSessions) return nullptr;
  return &script.sessions[self->session];
}
bool Vanished(const Object* self) {
  return SessionOf(self) == nullptr || ((Now().failures & kVanishingSession) && self->session == Now().current);
}

// --- operations -------------------------------------------------------------------------------

void CallCompleted(Object* operation, void* handler, INT32 status) {
  const GUID* iid = operation->iid;
  if (IsEqualGUID(*iid, kIidAsyncOperationManager)) {
    CallAsyncOperationManagerHandler_Invoke(handler, operation, status);
  } else if (IsEqualGUID(*iid, kIidAsyncOperationMediaProperties)) {
    CallAsyncOperationMediaPropertiesHandler_Invoke(handler, operation, status);
  } else {
    CallAsyncOperationBooleanHandler_Invoke(handler, operation, status);
  }
}

void Finish(Object* operation, INT32 status) {
  void* handler = nullptr;
  {
    Locked locked;
    if (operation->status != kStarted) return;
    operation->status = status;
    handler = operation->handler;
    if (handler) AddRefHandler(handler);
  }
  if (handler) {
    CallCompleted(operation, handler, status);
    ReleaseHandler(handler);
  }
}

DWORD WINAPI FinishLater(void* parameter) {
  auto* operation = static_cast<Object*>(parameter);
  Sleep(static_cast<DWORD>(Now().completionDelayMs));
  Finish(operation, kCompleted);
  Base_Release(operation);
  return 0;
}

Object* Operation(const void* const* vtbl, const GUID& iid, Object* result, boolean booleanResult = 1) {
  Object* operation = Make(Kind::Operation, vtbl, iid);
  operation->infoVtbl = kAsyncInfoVtbl;
  operation->result = result;
  operation->booleanResult = booleanResult;
  switch (Now().completion) {
    case kCompleteAtOnce: operation->status = kCompleted; break;
    case kCompleteLater: {
      Base_AddRef(operation);
      HANDLE thread = CreateThread(nullptr, 0, FinishLater, operation, 0, nullptr);
      if (thread) CloseHandle(thread); else Base_Release(operation);
      break;
    }
    default: break;
  }
  return operation;
}

HRESULT PutCompleted(Object* self, void* handler) {
  INT32 status;
  {
    Locked locked;
    if (self->handler) return kIllegalCall;
    AddRefHandler(handler);
    self->handler = handler;
    status = self->status;
  }
  // Already done: the handler runs now, inside put_Completed, on the caller's thread.
  if (status != kStarted) CallCompleted(self, handler, status);
  return S_OK;
}
HRESULT GetCompleted(Object* self, void** handler) {
  Locked locked;
  *handler = self->handler;
  if (*handler) AddRefHandler(*handler);
  return S_OK;
}
bool Completed(Object* self) {
  Locked locked;
  return self->status == kCompleted;
}

// --- events -----------------------------------------------------------------------------------

struct Registration {
  INT64 token;
  void* handler;
  Object* sender;
  int kind;  // 0 current session, 1 sessions, 2 playback, 3 properties
};
std::vector<Registration>& Registrations() {
  static std::vector<Registration> registrations;
  return registrations;
}

HRESULT AddHandler(Object* sender, void* handler, int kind, EventRegistrationToken* token) {
  static INT64 next = 0;
  Locked locked;
  AddRefHandler(handler);
  Base_AddRef(sender);
  token->value = ++next;
  Registrations().push_back({token->value, handler, sender, kind});
  return S_OK;
}
HRESULT RemoveHandler(EventRegistrationToken token) {
  Registration found{};
  {
    Locked locked;
    auto& all = Registrations();
    for (auto it = all.begin(); it != all.end(); ++it) {
      if (it->token == token.value) {
        found = *it;
        all.erase(it);
        break;
      }
    }
  }
  if (found.handler) {
    ReleaseHandler(found.handler);
    Base_Release(found.sender);
  }
  return S_OK;
}

// Fires every registered event once the test bumps the script's generation.
// seen: the generation when the manager was handed out, read before the thread starts.
DWORD WINAPI WatchScript(void* parameter) {
  std::uint32_t seen = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(parameter));
  for (;;) {
    Sleep(20);
    const std::uint32_t generation = Now().generation;
    if (generation == seen) continue;
    seen = generation;
    if (Now().failures & kNoEvents) continue;
    std::vector<Registration> all;
    {
      Locked locked;
      all = Registrations();
      for (Registration& r : all) {
        AddRefHandler(r.handler);
        Base_AddRef(r.sender);
      }
    }
    for (Registration& r : all) {
      switch (r.kind) {
        case 0: CallCurrentSessionChangedHandler_Invoke(r.handler, r.sender, nullptr); break;
        case 1: CallSessionsChangedHandler_Invoke(r.handler, r.sender, nullptr); break;
        case 2: CallPlaybackInfoChangedHandler_Invoke(r.handler, r.sender, nullptr); break;
        default: CallMediaPropertiesChangedHandler_Invoke(r.handler, r.sender, nullptr); break;
      }
      ReleaseHandler(r.handler);
      Base_Release(r.sender);
    }
  }
}

Object* TheStatics() {
  static Object statics{kManagerStaticsVtbl, nullptr, 1, &kIidManagerStatics, Kind::Statics, -1, 0, nullptr, nullptr, 0};
  return &statics;
}

// --- the slots the table names ---------------------------------------------------------------

HRESULT ManagerStatics_RequestAsync(Object*, Object** operation) {
  if (Now().failures & kFailRequest) {
    *operation = nullptr;
    return E_FAIL;
  }
  static bool watching = [] {
    void* seen = reinterpret_cast<void*>(static_cast<std::uintptr_t>(Now().generation));
    HANDLE thread = CreateThread(nullptr, 0, WatchScript, seen, 0, nullptr);
    if (thread) CloseHandle(thread);
    return true;
  }();
  (void)watching;
  *operation = Operation(kAsyncOperationManagerVtbl, kIidAsyncOperationManager,
                         Make(Kind::Manager, kManagerVtbl, kIidManager));
  return S_OK;
}

HRESULT Manager_GetCurrentSession(Object*, Object** session) {
  const Script& script = Now();
  *session = script.current >= 0 && script.current < script.sessionCount
                 ? Make(Kind::Session, kSessionVtbl, kIidSession, script.current)
                 : nullptr;
  return S_OK;
}
HRESULT Manager_GetSessions(Object*, Object** sessions) {
  *sessions = Make(Kind::Sessions, kVectorViewSessionVtbl, kIidVectorViewSession);
  return S_OK;
}
HRESULT Manager_add_CurrentSessionChanged(Object* self, Object* handler, EventRegistrationToken* token) {
  return AddHandler(self, handler, 0, token);
}
HRESULT Manager_remove_CurrentSessionChanged(Object*, EventRegistrationToken token) { return RemoveHandler(token); }
HRESULT Manager_add_SessionsChanged(Object* self, Object* handler, EventRegistrationToken* token) {
  return AddHandler(self, handler, 1, token);
}
HRESULT Manager_remove_SessionsChanged(Object*, EventRegistrationToken token) { return RemoveHandler(token); }

HRESULT VectorViewSession_GetAt(Object*, UINT32 index, Object** session) {
  if (index >= static_cast<UINT32>(Now().sessionCount)) {
    *session = nullptr;
    return kOutOfBounds;
  }
  *session = Make(Kind::Session, kSessionVtbl, kIidSession, static_cast<int>(index));
  return S_OK;
}
HRESULT VectorViewSession_get_Size(Object*, UINT32* size) {
  *size = static_cast<UINT32>(Now().sessionCount);
  return S_OK;
}

HRESULT Session_get_SourceAppUserModelId(Object* self, HSTRING* id) {
  *id = nullptr;
  if (Vanished(self)) return kDisconnected;
  return MakeString(SessionOf(self)->appId, id);
}
HRESULT Session_TryGetMediaPropertiesAsync(Object* self, Object** operation) {
  *operation = nullptr;
  if (Vanished(self)) return kDisconnected;
  *operation = Operation(kAsyncOperationMediaPropertiesVtbl, kIidAsyncOperationMediaProperties,
                         Make(Kind::Properties, kMediaPropertiesVtbl, kIidMediaProperties, self->session));
  return S_OK;
}
HRESULT Session_GetTimelineProperties(Object* self, Object** timeline) {
  *timeline = nullptr;
  if (Vanished(self)) return kDisconnected;
  *timeline = Make(Kind::Timeline, kTimelinePropertiesVtbl, kIidTimelineProperties, self->session);
  return S_OK;
}
HRESULT Session_GetPlaybackInfo(Object* self, Object** info) {
  *info = nullptr;
  if (Vanished(self)) return kDisconnected;
  *info = Make(Kind::Playback, kPlaybackInfoVtbl, kIidPlaybackInfo, self->session);
  return S_OK;
}
HRESULT Command(Object* self, Object** operation) {
  *operation = nullptr;
  if (Vanished(self)) return kDisconnected;
  *operation = Operation(kAsyncOperationBooleanVtbl, kIidAsyncOperationBoolean, nullptr);
  return S_OK;
}
HRESULT Session_TryPlayAsync(Object* self, Object** operation) { return Command(self, operation); }
HRESULT Session_TryPauseAsync(Object* self, Object** operation) { return Command(self, operation); }
HRESULT Session_TryStopAsync(Object* self, Object** operation) { return Command(self, operation); }
HRESULT Session_TrySkipNextAsync(Object* self, Object** operation) { return Command(self, operation); }
HRESULT Session_TrySkipPreviousAsync(Object* self, Object** operation) { return Command(self, operation); }
HRESULT Session_TryTogglePlayPauseAsync(Object* self, Object** operation) { return Command(self, operation); }
HRESULT Session_TryChangePlaybackPositionAsync(Object* self, INT64, Object** operation) { return Command(self, operation); }
HRESULT Session_add_PlaybackInfoChanged(Object* self, Object* handler, EventRegistrationToken* token) {
  return AddHandler(self, handler, 2, token);
}
HRESULT Session_remove_PlaybackInfoChanged(Object*, EventRegistrationToken token) { return RemoveHandler(token); }
HRESULT Session_add_MediaPropertiesChanged(Object* self, Object* handler, EventRegistrationToken* token) {
  return AddHandler(self, handler, 3, token);
}
HRESULT Session_remove_MediaPropertiesChanged(Object*, EventRegistrationToken token) { return RemoveHandler(token); }

#define STAND_IN_TEXT(Method, field)                                  \
  HRESULT MediaProperties_##Method(Object* self, HSTRING* text) {     \
    *text = nullptr;                                                  \
    const Session* session = SessionOf(self);                         \
    return session ? MakeString(session->field, text) : kDisconnected; \
  }
STAND_IN_TEXT(get_Title, title)
STAND_IN_TEXT(get_Subtitle, album + kTextBytes - 1)  // always empty
STAND_IN_TEXT(get_AlbumArtist, artist)
STAND_IN_TEXT(get_Artist, artist)
STAND_IN_TEXT(get_AlbumTitle, album)
HRESULT MediaProperties_get_TrackNumber(Object*, INT32* number) {
  *number = 0;
  return S_OK;
}

HRESULT PlaybackInfo_get_Controls(Object* self, Object** controls) {
  *controls = Make(Kind::Controls, kPlaybackControlsVtbl, kIidPlaybackControls, self->session);
  return S_OK;
}
HRESULT PlaybackInfo_get_PlaybackStatus(Object* self, INT32* status) {
  const Session* session = SessionOf(self);
  *status = session ? session->playback : 0;
  return session ? S_OK : kDisconnected;
}
HRESULT PlaybackInfo_get_PlaybackRate(Object*, Object** rate) {
  *rate = nullptr;
  return S_OK;
}

HRESULT PlaybackControls_get_IsPlayEnabled(Object*, boolean* enabled) { *enabled = 1; return S_OK; }
HRESULT PlaybackControls_get_IsNextEnabled(Object*, boolean* enabled) { *enabled = 1; return S_OK; }
HRESULT PlaybackControls_get_IsPreviousEnabled(Object*, boolean* enabled) { *enabled = 1; return S_OK; }
HRESULT PlaybackControls_get_IsPlayPauseToggleEnabled(Object* self, boolean* enabled) {
  const Session* session = SessionOf(self);
  *enabled = session && session->toggleEnabled ? 1 : 0;
  return S_OK;
}

#define STAND_IN_TIME(Method, field)                                      \
  HRESULT TimelineProperties_##Method(Object* self, INT64* time) {        \
    const Session* session = SessionOf(self);                             \
    *time = session ? session->field : 0;                                 \
    return session ? S_OK : kDisconnected;                                \
  }
STAND_IN_TIME(get_StartTime, start)
STAND_IN_TIME(get_EndTime, end)
STAND_IN_TIME(get_Position, position)
STAND_IN_TIME(get_LastUpdatedTime, lastUpdated)

#define STAND_IN_OPERATION(Name, ResultType, take)                                        \
  HRESULT Name##_put_Completed(Object* self, Object* handler) { return PutCompleted(self, handler); } \
  HRESULT Name##_get_Completed(Object* self, Object** handler) {                          \
    return GetCompleted(self, reinterpret_cast<void**>(handler));                         \
  }                                                                                       \
  HRESULT Name##_GetResults(Object* self, ResultType result) {                            \
    if (!Completed(self)) return kIllegalCall;                                            \
    take;                                                                                 \
    return S_OK;                                                                          \
  }
STAND_IN_OPERATION(AsyncOperationManager, Object**, (Base_AddRef(self->result), *result = self->result))
STAND_IN_OPERATION(AsyncOperationMediaProperties, Object**, (Base_AddRef(self->result), *result = self->result))
STAND_IN_OPERATION(AsyncOperationBoolean, boolean*, *result = self->booleanResult)

HRESULT AsyncInfo_get_Status(Object* self, INT32* status) {
  Locked locked;
  *status = self->status;
  return S_OK;
}
HRESULT AsyncInfo_get_ErrorCode(Object*, HRESULT* error) {
  *error = S_OK;
  return S_OK;
}
HRESULT AsyncInfo_Cancel(Object* self) {
  Finish(self, kCanceled);
  return S_OK;
}
HRESULT AsyncInfo_Close(Object*) { return S_OK; }

}  // namespace
}  // namespace stand_in

extern "C" __declspec(dllexport) HRESULT __stdcall DllGetActivationFactory(void*, void** factory) {
  stand_in::LogCall("DllGetActivationFactory");
  *factory = nullptr;
  if (stand_in::Now().failures & stand_in::kFailActivation) return E_ACCESSDENIED;
  *factory = stand_in::TheStatics();
  return S_OK;
}

extern "C" __declspec(dllexport) HRESULT __stdcall DllCanUnloadNow() { return S_FALSE; }
