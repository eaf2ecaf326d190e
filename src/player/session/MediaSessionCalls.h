#pragma once
// The calls to the system's media sessions that the session worker and mirrowenctl share: combase
// looked up at run time, the manager opened, a session read and a command run, each operation
// bounded and always completed or closed. Everything here runs on a thread that called
// RoInitialize (multithreaded) and may wait there.
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <type_traits>

#include "player/MediaSessionState.h"
#include "player/SessionCommand.h"
#include "player/session/MediaSessionInterfaces.h"

namespace mirrowen {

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

namespace session {

// Every asynchronous operation gets this long, as a query to the player window does.
inline constexpr DWORD kOperationLimitMs = 1000;

inline constexpr GUID kIidUnknown{0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr GUID kIidAgileObject{0x94ea2b94, 0xe9cc, 0x49e0, {0xc0, 0xff, 0xee, 0x64, 0xca, 0x8f, 0x5b, 0x90}};

// combase.dll's functions, looked up at run time from the system folder, so that the exe still
// starts on systems without it.
struct ComBase {
  HRESULT(WINAPI* RoInitialize)(INT32 type) = nullptr;
  void(WINAPI* RoUninitialize)() = nullptr;
  HRESULT(WINAPI* RoGetActivationFactory)(HSTRING classId, const GUID* iid, void** factory) = nullptr;
  HRESULT(WINAPI* WindowsCreateString)(const wchar_t* text, UINT32 length, HSTRING* string) = nullptr;
  HRESULT(WINAPI* WindowsDeleteString)(HSTRING string) = nullptr;
  const wchar_t*(WINAPI* WindowsGetStringRawBuffer)(HSTRING string, UINT32* length) = nullptr;

  bool Load();
};

template <class Interface>
void Release(Interface*& object) {
  if (object) object->vtbl->Release(object);
  object = nullptr;
}

template <class Interface>
using VtblOf = std::remove_cv_t<std::remove_pointer_t<decltype(Interface::vtbl)>>;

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

// The text of the string, UTF-8; the string is deleted.
std::string TakeString(const ComBase& api, HSTRING string);

// Whether the system registers the session manager at all: Windows 10 1809 and later do, under
// the key where the runtime looks its classes up. Older systems and Wine do not.
bool ManagerRegistered();

// The session manager, from its factory and RequestAsync; nullptr where it cannot be had.
Manager* OpenManager(const ComBase& api);

// The session's state; nullopt when it is gone (its id no longer answers). Titles the session
// does not give this time are kept from last, when it is the same session.
std::optional<MediaSessionState> ReadSession(const ComBase& api, Session* session,
                                             const std::optional<MediaSessionState>& last);

// Runs a session method for the action; true when the session took it in time. The volume
// actions are the system's: PressVolumeKey.
bool RunSessionAction(Session* session, SessionAction action);

// The keyboard's volume key, as the user presses it.
void PressVolumeKey(bool up);

// The system's clock as a DateTime (100 ns since 1601), the unit of a session's timeline.
std::int64_t DateTimeNow();

}  // namespace session
}  // namespace mirrowen
