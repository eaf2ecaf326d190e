#pragma once
// The script of the stand-in session manager and the log of its calls: a named block of shared
// memory that the test creates and the stand-in DLL, inside the program under test, reads on
// every call. The same layout in 32- and 64-bit processes: fixed-size fields only.
#include <cstdint>

namespace stand_in {

inline constexpr const char* kBlockName = "MirrowenSessionStandIn";
inline constexpr const char* kClassName = "Windows.Media.Control.GlobalSystemMediaTransportControlsSessionManager";

// failures: bits.
inline constexpr std::uint32_t kFailActivation = 1;    // DllGetActivationFactory: E_ACCESSDENIED
inline constexpr std::uint32_t kFailRequest = 2;       // RequestAsync fails
inline constexpr std::uint32_t kVanishingSession = 4;  // the current session's calls: disconnected
inline constexpr std::uint32_t kNoEvents = 8;          // no event handler is ever called

// completion: how an operation completes.
inline constexpr std::int32_t kCompleteAtOnce = 0;  // before put_Completed: its handler runs inside it
inline constexpr std::int32_t kCompleteLater = 1;   // completionDelayMs later, from another thread
inline constexpr std::int32_t kCompleteNever = 2;   // until cancelled

inline constexpr int kMaxSessions = 4;
inline constexpr int kTextBytes = 128;

struct Session {
  char appId[kTextBytes];  // UTF-8, 0-terminated
  char title[kTextBytes];
  char artist[kTextBytes];
  char album[kTextBytes];
  std::int32_t playback;  // Closed 0, Opened 1, Changing 2, Stopped 3, Playing 4, Paused 5
  std::int32_t toggleEnabled;
  std::int64_t start, end, position, lastUpdated;  // 100 ns; lastUpdated a FILETIME
};

struct Script {
  std::uint32_t generation;  // bumped by the test after a change: the stand-in fires its events
  std::uint32_t failures;
  std::int32_t completion;
  std::int32_t completionDelayMs;
  std::int32_t sessionCount;
  std::int32_t current;  // index of the current session, -1 for none
  Session sessions[kMaxSessions];
};

inline constexpr int kMaxCalls = 4096;
inline constexpr int kCallBytes = 48;
inline constexpr int kMaxThreads = 16;

// The calls one thread made, so a test can tell which thread of the program calls.
struct ThreadCalls {
  std::uint32_t threadId;  // 0: a free entry
  std::uint32_t calls;
};

struct Block {
  Script script;
  std::uint32_t callCount;  // may pass kMaxCalls: later calls are counted, not kept
  std::uint32_t untallied;  // calls by threads beyond the first kMaxThreads
  ThreadCalls threads[kMaxThreads];
  char calls[kMaxCalls][kCallBytes];  // "Interface.Method", in order
};

static_assert(sizeof(Session) == 4 * kTextBytes + 8 + 32);
static_assert(sizeof(Script) == 24 + kMaxSessions * sizeof(Session));

}  // namespace stand_in
