/*
 * Finds the system's media sessions, reads one into plain values and acts on it, through Windows
 * Runtime interfaces called by their vtables. The runtime's functions are looked up at run time,
 * so ComBase::Load must have succeeded before OpenManager or ReadSession uses the table.
 * Asynchronous requests go through Await, whose result is used at once. Volume is the exception:
 * it goes out as key presses and needs no session.
 */
#include "player/session/MediaSessionCalls.h"

#include <iterator>

#include "text/Utf.h"

namespace mirrowen::session {
namespace {

#define MIRROWEN_MANAGER_CLASS "Windows.Media.Control.GlobalSystemMediaTransportControlsSessionManager"
// The L prefix carries over to the adjoining narrow literal, so one macro serves both this wide
// name and the narrow registry path.
constexpr wchar_t kManagerClass[] = L"" MIRROWEN_MANAGER_CLASS;
constexpr char kManagerKey[] = "Software\\Microsoft\\WindowsRuntime\\ActivatableClassId\\" MIRROWEN_MANAGER_CLASS;

}  // namespace

bool ComBase::Load() {
  char folder[MAX_PATH];
  const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  // A result of MAX_PATH or more is the size the call needed, and the folder was not written.
  if (length == 0 || length >= MAX_PATH) return false;
  const std::string path = std::string(folder, length) + "\\combase.dll";
  HMODULE module = LoadLibraryA(path.c_str());
  if (!module) return false;
  const auto find = [module](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
        reinterpret_cast<void*>(GetProcAddress(module, name)));
    return function != nullptr;
  };
  // The chain stops at the first missing function and leaves the later pointers as they were, so
  // after false the table must not be used. After success the module stays loaded, which keeps the
  // pointers valid.
  return find(RoInitialize, "RoInitialize") && find(RoUninitialize, "RoUninitialize") &&
         find(RoGetActivationFactory, "RoGetActivationFactory") &&
         find(WindowsCreateString, "WindowsCreateString") && find(WindowsDeleteString, "WindowsDeleteString") &&
         find(WindowsGetStringRawBuffer, "WindowsGetStringRawBuffer");
}

// Takes over the string: it is deleted here, after the copy to UTF-8, because the raw buffer lives
// only as long as the string. The caller must not use the handle again.
std::string TakeString(const ComBase& api, HSTRING string) {
  if (!string) return {};
  UINT32 length = 0;
  const wchar_t* text = api.WindowsGetStringRawBuffer(string, &length);
  std::string utf8 = text ? Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text), length)) : "";
  api.WindowsDeleteString(string);
  return utf8;
}

// Only looks for the class's registration key; it needs no ComBase and activates nothing.
bool ManagerRegistered() {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kManagerKey, 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
  RegCloseKey(handle);
  return true;
}

Manager* OpenManager(const ComBase& api) {
  HSTRING name = nullptr;
  // std::size counts the terminating null, which the length passed here must leave out.
  if (FAILED(api.WindowsCreateString(kManagerClass, static_cast<UINT32>(std::size(kManagerClass) - 1), &name))) {
    return nullptr;
  }
  ManagerStatics* statics = nullptr;
  // REGDB_E_CLASSNOTREG (Windows 8 to 10 1803) or E_ACCESSDENIED: no sessions here.
  const HRESULT found = api.RoGetActivationFactory(name, &ManagerStatics::kIid, reinterpret_cast<void**>(&statics));
  // Deleted before the result is checked, so that both outcomes free the name.
  api.WindowsDeleteString(name);
  if (FAILED(found) || !statics) return nullptr;
  AsyncOperationManager* request = nullptr;
  const HRESULT hr = statics->vtbl->RequestAsync(statics, &request);
  Release(statics);
  if (FAILED(hr) || !request) return nullptr;
  Manager* manager = nullptr;
  if (FAILED(Await<AsyncOperationManagerHandler>(request, &manager))) return nullptr;
  return manager;
}

// Gives nullopt only when the app id cannot be read. Any other failed call leaves its fields at
// their defaults, or for the titles at the last known ones.
std::optional<MediaSessionState> ReadSession(const ComBase& api, Session* session,
                                             const std::optional<MediaSessionState>& last) {
  MediaSessionState state;
  HSTRING id = nullptr;
  if (FAILED(session->vtbl->get_SourceAppUserModelId(session, &id))) return std::nullopt;
  state.appId = TakeString(api, id);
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
    // The reads stop at the first failure, so some times may be filled in while hasTimeline is
    // false; the flag must be checked before they are used.
    state.hasTimeline = SUCCEEDED(timeline->vtbl->get_StartTime(timeline, &t.start)) &&
                        SUCCEEDED(timeline->vtbl->get_EndTime(timeline, &t.end)) &&
                        SUCCEEDED(timeline->vtbl->get_Position(timeline, &t.position)) &&
                        SUCCEEDED(timeline->vtbl->get_LastUpdatedTime(timeline, &t.lastUpdated));
    Release(timeline);
  }
  AsyncOperationMediaProperties* request = nullptr;
  MediaProperties* properties = nullptr;
  // The last titles stand in only when this request fails and the app id is unchanged. Properties
  // that arrive with an empty title replace the old one.
  if (SUCCEEDED(session->vtbl->TryGetMediaPropertiesAsync(session, &request)) && request &&
      SUCCEEDED(Await<AsyncOperationMediaPropertiesHandler>(request, &properties)) && properties) {
    HSTRING text = nullptr;
    if (SUCCEEDED(properties->vtbl->get_Title(properties, &text))) state.title = TakeString(api, text);
    // TakeString has deleted the previous string, so the stale handle is cleared before the next
    // getter.
    text = nullptr;
    if (SUCCEEDED(properties->vtbl->get_Artist(properties, &text))) state.artist = TakeString(api, text);
    text = nullptr;
    if (SUCCEEDED(properties->vtbl->get_AlbumTitle(properties, &text))) state.album = TakeString(api, text);
    Release(properties);
  } else if (last && last->appId == state.appId) {
    // No answer this time: the session keeps the titles it last gave.
    state.title = last->title;
    state.artist = last->artist;
    state.album = last->album;
  }
  return state;
}

bool RunSessionAction(Session* session, SessionAction action) {
  AsyncOperationBoolean* operation = nullptr;
  // Stays a failure for None and the two volume actions, which reach the default case and so
  // return false.
  HRESULT hr = E_NOTIMPL;
  switch (action) {
    case SessionAction::SkipPrevious: hr = session->vtbl->TrySkipPreviousAsync(session, &operation); break;
    case SessionAction::Play: hr = session->vtbl->TryPlayAsync(session, &operation); break;
    case SessionAction::Pause: hr = session->vtbl->TryPauseAsync(session, &operation); break;
    case SessionAction::TogglePlayPause: hr = session->vtbl->TryTogglePlayPauseAsync(session, &operation); break;
    case SessionAction::Stop: hr = session->vtbl->TryStopAsync(session, &operation); break;
    case SessionAction::SkipNext: hr = session->vtbl->TrySkipNextAsync(session, &operation); break;
    default: break;
  }
  if (FAILED(hr) || !operation) return false;
  boolean taken = 0;
  // True needs both a completed operation and the session's own yes; a session may complete the
  // request and still decline it.
  return SUCCEEDED(Await<AsyncOperationBooleanHandler>(operation, &taken)) && taken != 0;
}

void PressVolumeKey(bool up) {
  const BYTE key = up ? VK_VOLUME_UP : VK_VOLUME_DOWN;
  keybd_event(key, 0, KEYEVENTF_EXTENDEDKEY, 0);
  // The release must follow the press, or the system would go on treating the key as held down.
  keybd_event(key, 0, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
}

std::int64_t DateTimeNow() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  // High 1 and low 5 give 4294967301. The unit and epoch match SessionTimeline::lastUpdated, so
  // the two can be subtracted: 10,000,000 is one second.
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
}

}  // namespace mirrowen::session
