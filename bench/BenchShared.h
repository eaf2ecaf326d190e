#pragma once
// Names and numbers the benchmark driver shares with its floor programs and its probe DLL.
#include <cstdint>

namespace bench {

// The combination every measured program registers: Ctrl+Alt+P for slot 2, Play. Wine's X keymap
// passes it (Ctrl+Alt+F1..F12 would become VT switches).
inline constexpr unsigned kHotKeyId = 2;
inline constexpr unsigned kHotKeyModifiers = 0x0001 | 0x0002;  // MOD_ALT | MOD_CONTROL
inline constexpr unsigned kHotKeyKey = 0x50;                   // 'P'

// The minimal window program's class: its window existing is half of its "ready".
inline constexpr const char* kKeyFloorClass = "MirrowenBenchKeyFloor";

// The label probe: a WH_CALLWNDPROC hook that counts WM_SETTEXT to static controls in the
// hooked thread, and how many of them repeated the text the control already had.
inline constexpr const char* kLabelProbeBlock = "MirrowenBenchLabelProbe";
inline constexpr const char* kLabelProbeHook = "LabelProbeHook";

struct LabelProbeCounts {
  std::uint32_t setTexts;   // WM_SETTEXT to a "Static" window
  std::uint32_t unchanged;  // ... whose text equalled the control's current text
};

// The queue probe: a WH_GETMESSAGE hook that stamps every message the hooked thread takes from
// its queue, into a block of its own process's name (kQueueProbeBlock + "." + process id), so a
// press's wait can be split into the queue's delivery and what the thread was doing.
inline constexpr const char* kQueueProbeBlock = "MirrowenBenchQueueProbe";
inline constexpr const char* kQueueProbeHook = "QueueProbeHook";
inline constexpr std::uint32_t kQueueProbeCapacity = 1u << 16;

struct QueueProbeEntry {
  std::int64_t qpc;
  std::uint32_t message;
  std::uint32_t wParam;
};

struct QueueProbeLog {
  volatile std::int32_t count;  // entries written; an entry is complete before it is counted
  std::int32_t reserved;
  QueueProbeEntry entries[kQueueProbeCapacity];
};

}  // namespace bench
