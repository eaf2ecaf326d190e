#pragma once
// Where a start's milliseconds go, for the bench: built with MIRROWEN_STARTUP_STAMPS (cmake
// -DMIRROWEN_STARTUP_STAMPS=ON), each STARTUP_STAMP keeps the performance counter and
// STARTUP_STAMPS_FLUSH appends one line to the file that MIRROWEN_STAMP_LOG names: the program,
// the milliseconds from process creation to the first stamp, each phase's milliseconds since the
// stamp before, then for each STARTUP_TIMED name its calls and their milliseconds in all. Without
// it they compile to nothing, so the release start does no extra work.
#ifdef MIRROWEN_STARTUP_STAMPS
#include <windows.h>

#include <cstdio>

namespace win32::stamps {

struct Stamp {
  const char* phase;
  LONGLONG at;
};
inline Stamp g_stamps[48];
inline int g_count = 0;
inline FILETIME g_firstWallClock{};
struct Span {
  const char* name;
  int calls;
  LONGLONG ticks;
};
inline Span g_spans[8];

inline LONGLONG Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

inline void AddSpan(const char* name, LONGLONG ticks) {
  for (Span& span : g_spans) {
    if (span.name == nullptr) span.name = name;
    if (span.name != name) continue;
    ++span.calls;
    span.ticks += ticks;
    return;
  }
}

// Opened at the first stamp: the bench ends a program once it is ready, and an open at the flush
// would often lose that race.
inline FILE* g_log = nullptr;

inline void Mark(const char* phase) {
  if (g_count == 0 && g_firstWallClock.dwLowDateTime == 0) {
    GetSystemTimePreciseAsFileTime(&g_firstWallClock);
    char path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("MIRROWEN_STAMP_LOG", path, sizeof path);
    if (length != 0 && length < sizeof path) g_log = std::fopen(path, "a");
  }
  if (g_count >= 48) return;
  g_stamps[g_count++] = {phase, Now()};
}

inline void Flush(const char* program) {
  FILE* log = g_log;
  if (!log || g_count == 0) return;
  FILETIME created{}, ended{}, kernel{}, user{};
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  auto ticks = [](const FILETIME& time) {
    return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  };
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::fprintf(log, "%s premain=%.3f", program,
               static_cast<double>(ticks(g_firstWallClock) - ticks(created)) / 10000.0);
  for (int i = 1; i < g_count; ++i)
    std::fprintf(log, " %s=%.3f", g_stamps[i].phase,
                 static_cast<double>(g_stamps[i].at - g_stamps[i - 1].at) * 1000.0 /
                     static_cast<double>(frequency.QuadPart));
  for (Span& span : g_spans) {
    if (span.name == nullptr) break;
    std::fprintf(log, " %s*%d=%.3f", span.name, span.calls,
                 static_cast<double>(span.ticks) * 1000.0 / static_cast<double>(frequency.QuadPart));
    span = {};
  }
  std::fputc('\n', log);
  std::fflush(log);
  g_count = 0;
}

}  // namespace win32::stamps

#define STARTUP_STAMP(phase) ::win32::stamps::Mark(phase)
#define STARTUP_STAMPS_FLUSH(program) ::win32::stamps::Flush(program)
// Runs the statement, adding its time to name's (a string literal) total.
#define STARTUP_TIMED(name, ...)                                   \
  do {                                                             \
    const LONGLONG timedFrom = ::win32::stamps::Now();             \
    __VA_ARGS__;                                                   \
    ::win32::stamps::AddSpan(name, ::win32::stamps::Now() - timedFrom); \
  } while (0)
#else
#define STARTUP_STAMP(phase) ((void)0)
#define STARTUP_STAMPS_FLUSH(program) ((void)0)
#define STARTUP_TIMED(name, ...) \
  do {                           \
    __VA_ARGS__;                 \
  } while (0)
#endif
