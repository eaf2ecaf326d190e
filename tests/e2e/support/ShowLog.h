#pragma once
// The test side of the show-log probe: hooks a thread and hands back what its top-level windows
// went through since the hook.
#include <windows.h>

#include <vector>

#include "support/Harness.h"
#include "support/ShowLogProbe.h"

namespace e2e {

class ShowLog {
 public:
  ShowLog() {
    block_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(ShowLogBlock), kShowLogBlock);
    if (block_) log_ = static_cast<ShowLogBlock*>(MapViewOfFile(block_, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  }
  ShowLog(const ShowLog&) = delete;
  ShowLog& operator=(const ShowLog&) = delete;
  ~ShowLog() {
    if (hook_) UnhookWindowsHookEx(hook_);
    if (log_) UnmapViewOfFile(log_);
    if (block_) CloseHandle(block_);
    if (probe_) FreeLibrary(probe_);
  }

  bool Install(DWORD thread) {
    if (!log_) return false;
    log_->count = 0;
    probe_ = LoadLibraryA(ExePath("e2e_show_log_probe.dll").c_str());
    if (!probe_) return false;
    auto proc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(probe_, kShowLogHook)));
    hook_ = proc ? SetWindowsHookExA(WH_CALLWNDPROCRET, proc, probe_, thread) : nullptr;
    return hook_ != nullptr;
  }

  // The entries of window, in order; all the probe kept.
  std::vector<ShowLogEntry> Of(HWND window) const {
    std::vector<ShowLogEntry> entries;
    if (!log_) return entries;
    const int count = log_->count < kShowLogMaxEntries ? log_->count : kShowLogMaxEntries;
    for (int i = 0; i < count; ++i)
      if (log_->entries[i].window == reinterpret_cast<std::uintptr_t>(window)) entries.push_back(log_->entries[i]);
    return entries;
  }

  int Count() const { return log_ ? log_->count : 0; }

 private:
  HANDLE block_ = nullptr;
  ShowLogBlock* log_ = nullptr;
  HMODULE probe_ = nullptr;
  HHOOK hook_ = nullptr;
};

}  // namespace e2e
