#pragma once
// Drives the stand-in session manager (tools/session-stand-in): its script and call log in the
// shared block, and its registration as the system's class in the Wine prefix.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "session-stand-in/StandInProtocol.h"

namespace testkit {

inline constexpr std::int64_t kSessionSecond = 10'000'000;

// The block lives as long as the test process: a stand-in maps it once, when it is loaded.
inline stand_in::Block& StandInBlock() {
  static stand_in::Block* block = [] {
    HANDLE map = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(stand_in::Block),
                                    stand_in::kBlockName);
    return static_cast<stand_in::Block*>(MapViewOfFile(map, FILE_MAP_WRITE, 0, 0, sizeof(stand_in::Block)));
  }();
  return *block;
}

inline constexpr char kStandInClassKey[] =
    "Software\\Microsoft\\WindowsRuntime\\ActivatableClassId\\"
    "Windows.Media.Control.GlobalSystemMediaTransportControlsSessionManager";

// One registry view's registration of the DLL at path (nullptr: removed).
inline bool RegisterStandInView(REGSAM view, const char* path) {
  if (!path) {
    const LSTATUS removed = RegDeleteKeyExA(HKEY_LOCAL_MACHINE, kStandInClassKey, view, 0);
    return removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND;
  }
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kStandInClassKey, 0, nullptr, 0, KEY_WRITE | view, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const LSTATUS set = RegSetValueExA(key, "DllPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(path),
                                     static_cast<DWORD>(std::strlen(path) + 1));
  RegCloseKey(key);
  return set == ERROR_SUCCESS;
}

// Registers the stand-in as the session manager, or removes it: the 64-bit DLL beside this
// program for 64-bit programs; for 32-bit ones the DLL MIRROWEN_STAND_IN_I686 names (a Linux
// path, reached through Wine's drive Z:), when set.
inline bool RegisterStandIn(bool on) {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  *(std::strrchr(path, '\\') + 1) = 0;
  lstrcatA(path, "session-stand-in.dll");
  char i686[MAX_PATH] = "Z:";
  const DWORD length = GetEnvironmentVariableA("MIRROWEN_STAND_IN_I686", i686 + 2, MAX_PATH - 2);
  const bool has32 = length > 0 && length < MAX_PATH - 2;
  bool done = RegisterStandInView(KEY_WOW64_64KEY, on ? path : nullptr);
  if (has32) done = RegisterStandInView(KEY_WOW64_32KEY, on ? i686 : nullptr) && done;
  return done;
}

inline std::int64_t FileTimeNow() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return (static_cast<std::int64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

// Session index of the script: a track at 1:23 of 4:05, its position set just now.
inline void SetStandInSession(int index, const char* appId, const char* artist, const char* title,
                              std::int32_t playback) {
  stand_in::Session& s = StandInBlock().script.sessions[index];
  lstrcpynA(s.appId, appId, stand_in::kTextBytes);
  lstrcpynA(s.artist, artist, stand_in::kTextBytes);
  lstrcpynA(s.title, title, stand_in::kTextBytes);
  lstrcpynA(s.album, "Album", stand_in::kTextBytes);
  s.playback = playback;
  s.toggleEnabled = 1;
  s.start = 0;
  s.end = 245 * kSessionSecond;
  s.position = 83 * kSessionSecond;
  s.lastUpdated = FileTimeNow();
}

// A fresh script: one current session, Spotify playing; an empty log.
inline void ResetStandIn() {
  stand_in::Block& block = StandInBlock();
  std::memset(&block, 0, sizeof block);
  block.script.current = 0;
  block.script.sessionCount = 1;
  SetStandInSession(0, "Spotify.exe", "The xx", "Intro", 4);
}

// Tells the stand-in that the script changed: it fires its events.
inline void BumpStandIn() { ++StandInBlock().script.generation; }

// How often the stand-in logged the call "Interface.Method", from the log's entry from on.
inline int StandInCalls(const char* name, std::uint32_t from = 0) {
  const stand_in::Block& block = StandInBlock();
  const std::uint32_t kept = std::min<std::uint32_t>(block.callCount, stand_in::kMaxCalls);
  int count = 0;
  for (std::uint32_t i = from; i < kept; ++i) count += std::strcmp(block.calls[i], name) == 0;
  return count;
}

// How many calls the stand-in took on the thread with this id, and on every other thread.
inline std::uint32_t StandInCallsOnThread(DWORD thread) {
  for (const stand_in::ThreadCalls& entry : StandInBlock().threads)
    if (entry.threadId == thread) return entry.calls;
  return 0;
}
inline std::uint32_t StandInCallsOffThread(DWORD thread) {
  const stand_in::Block& block = StandInBlock();
  std::uint32_t calls = block.untallied;
  for (const stand_in::ThreadCalls& entry : block.threads)
    if (entry.threadId != thread) calls += entry.calls;
  return calls;
}

}  // namespace testkit
