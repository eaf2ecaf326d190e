/*
 * Describes the binary layout of the system's session objects, so that plain C++ can call them
 * through their vtables; it holds types and constants and runs nothing itself. Calls start at
 * ManagerStatics, whose asynchronous request yields a Manager; that gives out Sessions, and a
 * Session gives its titles, playback info and timeline. Handlers go the other way: the program
 * implements their tables and the system calls Invoke. A slot's position is its whole identity, so
 * members must never be reordered, inserted or dropped without matching the system's table.
 */
#pragma once
// Mirrowen's own declarations of the media-session interfaces it calls (Windows.Media.Control),
// as plain vtables. Each declared slot's place and type is checked against the checked-in ABI
// table at the end of this file, so a slot that drifts, or a method without __stdcall (which
// only i686 would show, at run time), fails the build.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace mirrowen::session {

// Left undefined, so a string is just a handle here, read and deleted through the combase
// functions in ComBase. WinRT represents an empty string as a null handle, so null is not an
// error.
struct HStringHeader;
using HSTRING = HStringHeader*;
using INT64 = std::int64_t;
using INT32 = std::int32_t;
using UINT32 = std::uint32_t;
using boolean = unsigned char;  // WinRT's Boolean: one byte
// An add_ method fills this in and the matching remove_ method takes it back by value. Its 8 bytes
// are part of the call: on i686 the callee pops them from the stack along with self, 12 bytes in
// all.
struct EventRegistrationToken {
  INT64 value;
};

// AsyncStatus: what an operation's completed handler and get_Status report.
inline constexpr INT32 kAsyncStarted = 0, kAsyncCompleted = 1, kAsyncCanceled = 2, kAsyncError = 3;
// GlobalSystemMediaTransportControlsSessionPlaybackStatus.
inline constexpr INT32 kPlaybackClosed = 0, kPlaybackOpened = 1, kPlaybackChanging = 2,
                       kPlaybackStopped = 3, kPlaybackPlaying = 4, kPlaybackPaused = 5;

// Slots 0 to 2 of every COM vtable. On i686 a __stdcall callee pops its own arguments; with a
// __cdecl pointer the caller would pop them again and unbalance the stack. The last slot has no
// semicolon because the place of use supplies it.
#define MIRROWEN_UNKNOWN_SLOTS(Self)                                          \
  HRESULT(__stdcall* QueryInterface)(Self * self, const GUID* iid, void** out); \
  ULONG(__stdcall* AddRef)(Self * self);                                      \
  ULONG(__stdcall* Release)(Self * self)
// Adds slots 3 to 5, so the first method an interface declares for itself is slot 6. Handlers are
// WinRT delegates, which derive from IUnknown alone; they take the shorter macro above, and their
// Invoke is slot 3.
#define MIRROWEN_INSPECTABLE_SLOTS(Self)                                      \
  MIRROWEN_UNKNOWN_SLOTS(Self);                                               \
  HRESULT(__stdcall* GetIids)(Self * self, ULONG * count, GUID * *iids);      \
  HRESULT(__stdcall* GetRuntimeClassName)(Self * self, HSTRING * name);       \
  HRESULT(__stdcall* GetTrustLevel)(Self * self, INT32 * level)
// Slots Mirrowen never calls, kept so that the next declared one lands where it belongs.
#define MIRROWEN_UNUSED_SLOTS(first, count) void* unused##first[count]

// An interface and its vtable: the object starts with a pointer to the table.
#define MIRROWEN_INTERFACE(Name, d1, d2, d3, ...)                                  \
  struct Name##Vtbl;                                                              \
  struct Name {                                                                   \
    const Name##Vtbl* vtbl;                                                       \
    static constexpr GUID kIid{d1, d2, d3, {__VA_ARGS__}};                        \
  }

// These lines only declare the vtable types, which lets the tables below mention each other's
// interfaces in any order. kIid is static and adds nothing to the object, whose declared part
// stays a single pointer.
MIRROWEN_INTERFACE(IInspectable, 0xaf86e2e0, 0xb12d, 0x4c6a, 0x9c, 0x5a, 0xd7, 0xaa, 0x65, 0x10, 0x1e, 0x90);
// A declaration is enough for the pointer in get_PlaybackRate; calling the object behind it would
// take an interface and a table of its own.
struct DoubleReference;

MIRROWEN_INTERFACE(ManagerStatics, 0x2050c4ee, 0x11a0, 0x57de, 0xae, 0xd7, 0xc9, 0x7c, 0x70, 0x33, 0x82, 0x45);
MIRROWEN_INTERFACE(Manager, 0xcace8eac, 0xe86e, 0x504a, 0xab, 0x31, 0x5f, 0xf8, 0xff, 0x1b, 0xce, 0x49);
MIRROWEN_INTERFACE(Session, 0x7148c835, 0x9b14, 0x5ae2, 0xab, 0x85, 0xdc, 0x9b, 0x1c, 0x14, 0xe1, 0xa8);
MIRROWEN_INTERFACE(MediaProperties, 0x68856cf6, 0xadb4, 0x54b2, 0xac, 0x16, 0x05, 0x83, 0x79, 0x07, 0xac, 0xb6);
MIRROWEN_INTERFACE(PlaybackInfo, 0x94b4b6cf, 0xe8ba, 0x51ad, 0x87, 0xa7, 0xc1, 0x0a, 0xde, 0x10, 0x61, 0x27);
MIRROWEN_INTERFACE(PlaybackControls, 0x6501a3e6, 0xbc7a, 0x503a, 0xbb, 0x1b, 0x68, 0xf1, 0x58, 0xf3, 0xfb, 0x03);
MIRROWEN_INTERFACE(TimelineProperties, 0xede34136, 0x6f25, 0x588d, 0x8e, 0xcf, 0xea, 0x5b, 0x67, 0x35, 0xaa, 0xa5);
// WinRT gives a generic interface a separate id for each type argument, so the three operations
// and their handlers each need their own, though their slots are alike.
MIRROWEN_INTERFACE(AsyncOperationManager, 0x3eec115e, 0x7346, 0x5c27, 0x8c, 0x5f, 0xda, 0x78, 0x51, 0x4a, 0x27, 0x7b);
MIRROWEN_INTERFACE(AsyncOperationManagerHandler, 0x10f0074e, 0x923d, 0x5510, 0x8f, 0x4a, 0xdd, 0xe3, 0x77, 0x54, 0xca, 0x0e);
MIRROWEN_INTERFACE(AsyncOperationMediaProperties, 0xb185e6f3, 0xe0d8, 0x51cb, 0x91, 0x3f, 0xc9, 0x8d, 0x48, 0xc9, 0x3c, 0x46);
MIRROWEN_INTERFACE(AsyncOperationMediaPropertiesHandler, 0x84593a3d, 0x951a, 0x55b6, 0x83, 0x53, 0x52, 0x05, 0xe5, 0x77, 0x79, 0x7b);
MIRROWEN_INTERFACE(AsyncOperationBoolean, 0xcdb5efb3, 0x5788, 0x509d, 0x9b, 0xe1, 0x71, 0xcc, 0xb8, 0xa3, 0x36, 0x2a);
MIRROWEN_INTERFACE(AsyncOperationBooleanHandler, 0xc1d3d1a2, 0xae17, 0x5a5f, 0xb5, 0xa2, 0xbd, 0xcc, 0x88, 0x44, 0x88, 0x9a);
MIRROWEN_INTERFACE(VectorViewSession, 0x9b2672da, 0x5088, 0x5a1d, 0xac, 0xd9, 0xa3, 0xfc, 0x5e, 0xf1, 0xcf, 0xa4);
// The program implements these handlers, as it does the completed handlers above: Callback's
// QueryInterface compares the requested id with the kIid given here.
MIRROWEN_INTERFACE(CurrentSessionChangedHandler, 0x228bd0ed, 0x1fa2, 0x5e9b, 0xa6, 0xec, 0x42, 0x56, 0x61, 0x73, 0x10, 0x3b);
MIRROWEN_INTERFACE(SessionsChangedHandler, 0x2e2a8630, 0xdc8c, 0x530a, 0x97, 0x46, 0xbc, 0x98, 0x4d, 0x4b, 0x02, 0x9e);
MIRROWEN_INTERFACE(MediaPropertiesChangedHandler, 0x0f2ce2b7, 0xafa7, 0x5ed0, 0x8c, 0xb6, 0x8c, 0x40, 0xcf, 0x9b, 0x3a, 0x5f);
MIRROWEN_INTERFACE(PlaybackInfoChangedHandler, 0x2bdf1426, 0xd41f, 0x5896, 0x89, 0x7f, 0xef, 0xc0, 0xb0, 0xfa, 0x73, 0x92);
// Cancel and Close are not among an operation's own slots, so CloseOperation asks the operation
// for this interface first.
MIRROWEN_INTERFACE(AsyncInfo, 0x00000036, 0x0000, 0x0000, 0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);

struct IInspectableVtbl {
  MIRROWEN_INSPECTABLE_SLOTS(IInspectable);
};

struct ManagerStaticsVtbl {
  MIRROWEN_INSPECTABLE_SLOTS(ManagerStatics);
  // The caller owns the operation it receives. Passing it to Await gives that reference away:
  // Await closes and releases it even when it fails.
  HRESULT(__stdcall* RequestAsync)(ManagerStatics* self, AsyncOperationManager** operation);
};

struct ManagerVtbl {
  MIRROWEN_INSPECTABLE_SLOTS(Manager);
  // Success with a null session means that there is no current one, so callers test the pointer as
  // well as the result. A session received must be released.
  HRESULT(__stdcall* GetCurrentSession)(Manager* self, Session** session);
  HRESULT(__stdcall* GetSessions)(Manager* self, VectorViewSession** sessions);
  HRESULT(__stdcall* add_CurrentSessionChanged)(Manager* self, CurrentSessionChangedHandler* handler,
                                                EventRegistrationToken* token);
  HRESULT(__stdcall* remove_CurrentSessionChanged)(Manager* self, EventRegistrationToken token);
  HRESULT(__stdcall* add_SessionsChanged)(Manager* self, SessionsChangedHandler* handler,
                                          EventRegistrationToken* token);
  HRESULT(__stdcall* remove_SessionsChanged)(Manager* self, EventRegistrationToken token);
};

struct SessionVtbl {
  MIRROWEN_INSPECTABLE_SLOTS(Session);
  HRESULT(__stdcall* get_SourceAppUserModelId)(Session* self, HSTRING* id);
  // This one answers through an operation that has to be awaited, while the timeline and the
  // playback info below come back from the call itself.
  HRESULT(__stdcall* TryGetMediaPropertiesAsync)(Session* self, AsyncOperationMediaProperties** operation);
  HRESULT(__stdcall* GetTimelineProperties)(Session* self, TimelineProperties** timeline);
  HRESULT(__stdcall* GetPlaybackInfo)(Session* self, PlaybackInfo** info);
  // The Try methods report twice: the HRESULT says whether the operation was started, and its
  // boolean result whether the session accepted the request.
  HRESULT(__stdcall* TryPlayAsync)(Session* self, AsyncOperationBoolean** operation);
  HRESULT(__stdcall* TryPauseAsync)(Session* self, AsyncOperationBoolean** operation);
  HRESULT(__stdcall* TryStopAsync)(Session* self, AsyncOperationBoolean** operation);
  // Slots 13 to 15: seven methods from slot 6 end at 12, and these three put TrySkipNextAsync at
  // 16. The first number only names the array; the count is what moves the later slots.
  MIRROWEN_UNUSED_SLOTS(13, 3);
  HRESULT(__stdcall* TrySkipNextAsync)(Session* self, AsyncOperationBoolean** operation);
  HRESULT(__stdcall* TrySkipPreviousAsync)(Session* self, AsyncOperationBoolean** operation);
  MIRROWEN_UNUSED_SLOTS(18, 2);
  HRESULT(__stdcall* TryTogglePlayPauseAsync)(Session* self, AsyncOperationBoolean** operation);
  // Slots 21 to 23: the two skipped above were 18 and 19, which makes the toggle 20 and the
  // position change 24.
  MIRROWEN_UNUSED_SLOTS(21, 3);
  // The position is in units of 100 ns, so 90 seconds is 900,000,000; a 32-bit value would
  // overflow after about 214 seconds.
  HRESULT(__stdcall* TryChangePlaybackPositionAsync)(Session* self, INT64 position,
                                                     AsyncOperationBoolean** operation);
  // Slots 25 and 26, so the playback event's pair is 27 and 28 and the properties event's 29 and
  // 30.
  MIRROWEN_UNUSED_SLOTS(25, 2);
  HRESULT(__stdcall* add_PlaybackInfoChanged)(Session* self, PlaybackInfoChangedHandler* handler,
                                              EventRegistrationToken* token);
  HRESULT(__stdcall* remove_PlaybackInfoChanged)(Session* self, EventRegistrationToken token);
  HRESULT(__stdcall* add_MediaPropertiesChanged)(Session* self, MediaPropertiesChangedHandler* handler,
                                                 EventRegistrationToken* token);
  HRESULT(__stdcall* remove_MediaPropertiesChanged)(Session* self, EventRegistrationToken token);
};

struct MediaPropertiesVtbl {
  MIRROWEN_INSPECTABLE_SLOTS(MediaProperties);
  // Each text getter hands over a string that the caller must delete, which TakeString does. The
  // table can stop at the last method needed, since slots after it move nothing before them.
  HRESULT(__stdcall* get_Title)(MediaProperties* self, HSTRING* text);
  HRESULT(__stdcall* get_Subtitle)(MediaProperties* self, HSTRING* text);
  HRESULT(__stdcall* get_AlbumArtist)(MediaProperties* self, HSTRING* text);
  HRESULT(__stdcall* get_Artist)(MediaProperties* self, HSTRING* text);
  HRESULT(__stdcall* get_AlbumTitle)(MediaProperties* self, HSTRING* text);
  HRESULT(__stdcall* get_TrackNumber)(MediaProperties* self, INT32* number);
};

struct PlaybackInfoVtbl {
  MIRROWEN_INSPECTABLE_SLOTS(PlaybackInfo);
  HRESULT(__stdcall* get_Controls)(PlaybackInfo* self, PlaybackControls** controls);
  HRESULT(__stdcall* get_PlaybackStatus)(PlaybackInfo* self, INT32* status);
  MIRROWEN_UNUSED_SLOTS(8, 2);
  // Slot 10, after the two skipped. The rate is optional in WinRT: a null reference with a
  // successful result means that the session gives none.
  HRESULT(__stdcall* get_PlaybackRate)(PlaybackInfo* self, DoubleReference** rate);
};

struct PlaybackControlsVtbl {
  MIRROWEN_INSPECTABLE_SLOTS(PlaybackControls);
  // The callee writes one byte. A four-byte BOOL passed in its place would keep three bytes of
  // whatever it held before.
  HRESULT(__stdcall* get_IsPlayEnabled)(PlaybackControls* self, boolean* enabled);
  // Slots 7 to 11, so next and previous are 12 and 13; the two skipped after them bring the toggle
  // to 16.
  MIRROWEN_UNUSED_SLOTS(7, 5);
  HRESULT(__stdcall* get_IsNextEnabled)(PlaybackControls* self, boolean* enabled);
  HRESULT(__stdcall* get_IsPreviousEnabled)(PlaybackControls* self, boolean* enabled);
  MIRROWEN_UNUSED_SLOTS(14, 2);
  HRESULT(__stdcall* get_IsPlayPauseToggleEnabled)(PlaybackControls* self, boolean* enabled);
};

struct TimelinePropertiesVtbl {
  MIRROWEN_INSPECTABLE_SLOTS(TimelineProperties);
  HRESULT(__stdcall* get_StartTime)(TimelineProperties* self, INT64* time);
  HRESULT(__stdcall* get_EndTime)(TimelineProperties* self, INT64* time);
  MIRROWEN_UNUSED_SLOTS(8, 2);
  HRESULT(__stdcall* get_Position)(TimelineProperties* self, INT64* time);
  // A point in time counted from 1601, as DateTimeNow gives it, while the other three are lengths;
  // all use 100 ns units, so 30 seconds is 300,000,000. The position is the one that held at this
  // time.
  HRESULT(__stdcall* get_LastUpdatedTime)(TimelineProperties* self, INT64* time);
};

// IAsyncOperation<T> and its completed handler, one pair per result type.
#define MIRROWEN_ASYNC_OPERATION(Operation, Handler, Result)                                    \
  struct Operation##Vtbl {                                                                      \
    MIRROWEN_INSPECTABLE_SLOTS(Operation);                                                      \
    HRESULT(__stdcall* put_Completed)(Operation * self, Handler * handler);                     \
    HRESULT(__stdcall* get_Completed)(Operation * self, Handler * *handler);                    \
    HRESULT(__stdcall* GetResults)(Operation * self, Result * result);                          \
  };                                                                                            \
  struct Handler##Vtbl {                                                                        \
    MIRROWEN_UNKNOWN_SLOTS(Handler);                                                            \
    HRESULT(__stdcall* Invoke)(Handler * self, Operation * operation, INT32 status);            \
  }
// Each line defines both tables of a pair, with GetResults at slot 8. For the two pointer types it
// hands over an interface that the caller must release; for boolean it writes one byte.
MIRROWEN_ASYNC_OPERATION(AsyncOperationManager, AsyncOperationManagerHandler, Manager*);
MIRROWEN_ASYNC_OPERATION(AsyncOperationMediaProperties, AsyncOperationMediaPropertiesHandler, MediaProperties*);
MIRROWEN_ASYNC_OPERATION(AsyncOperationBoolean, AsyncOperationBooleanHandler, boolean);

struct VectorViewSessionVtbl {
  MIRROWEN_INSPECTABLE_SLOTS(VectorViewSession);
  // An index at or past get_Size fails with E_BOUNDS; a session received is a reference to
  // release.
  HRESULT(__stdcall* GetAt)(VectorViewSession* self, UINT32 index, Session** session);
  HRESULT(__stdcall* get_Size)(VectorViewSession* self, UINT32* size);
};

// TypedEventHandler<Sender, Args>: the events Mirrowen listens to.
#define MIRROWEN_EVENT_HANDLER(Handler, Sender)                                                 \
  struct Handler##Vtbl {                                                                        \
    MIRROWEN_UNKNOWN_SLOTS(Handler);                                                            \
    HRESULT(__stdcall* Invoke)(Handler * self, Sender * sender, IInspectable * args);           \
  }
// The last argument of these Invokes is a pointer where a completed handler gets a 32-bit status.
// Callback tells the two apart by type and stores only a status.
MIRROWEN_EVENT_HANDLER(CurrentSessionChangedHandler, Manager);
MIRROWEN_EVENT_HANDLER(SessionsChangedHandler, Manager);
MIRROWEN_EVENT_HANDLER(MediaPropertiesChangedHandler, Session);
MIRROWEN_EVENT_HANDLER(PlaybackInfoChangedHandler, Session);

struct AsyncInfoVtbl {
  MIRROWEN_INSPECTABLE_SLOTS(AsyncInfo);
  MIRROWEN_UNUSED_SLOTS(6, 1);
  HRESULT(__stdcall* get_Status)(AsyncInfo* self, INT32* status);
  HRESULT(__stdcall* get_ErrorCode)(AsyncInfo* self, HRESULT* error);
  // WinRT does not allow Close on an operation that is still running, so CloseOperation calls this
  // first when the wait ran out.
  HRESULT(__stdcall* Cancel)(AsyncInfo* self);
  HRESULT(__stdcall* Close)(AsyncInfo* self);
};

}  // namespace mirrowen::session

#include "player/session/MediaSessionAbiCheck.h"
