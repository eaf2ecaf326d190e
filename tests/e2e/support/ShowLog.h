#pragma once
// The test side of the show-log probe: hooks a thread and hands back what its top-level windows
// went through since the hook.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "support/ProbeHook.h"
#include "support/ShowLogProbe.h"

namespace e2e {

class ShowLog {
 public:
  bool Install(DWORD thread) {
    if (!probe_.Shared()) return false;
    probe_.Shared()->count = 0;
    return probe_.Install(WH_CALLWNDPROCRET, kShowLogHook, thread);
  }

  // The entries of window, in order; all the probe kept.
  std::vector<ShowLogEntry> Of(HWND window) const {
    std::vector<ShowLogEntry> entries;
    const ShowLogBlock* log = probe_.Shared();
    if (!log) return entries;
    const int count = log->count < kShowLogMaxEntries ? log->count : kShowLogMaxEntries;
    for (int i = 0; i < count; ++i)
      if (log->entries[i].window == reinterpret_cast<std::uintptr_t>(window)) entries.push_back(log->entries[i]);
    return entries;
  }

  int Count() const { return probe_.Shared() ? probe_.Shared()->count : 0; }

 private:
  ProbeHook<ShowLogBlock> probe_{"e2e_show_log_probe.dll", kShowLogBlock};
};

}  // namespace e2e
