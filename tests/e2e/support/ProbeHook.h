#pragma once
// A probe DLL hooked into a thread of another process, and the shared block the probe writes
// there: both live as long as this object.
#include <windows.h>

#include <string>

#include "support/Harness.h"

namespace e2e {

template <class Block>
class ProbeHook {
 public:
  // Creates the block (zeroed) under blockName and loads the probe dll from the test's folder.
  ProbeHook(const char* dll, const char* blockName) {
    map_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Block), blockName);
    if (map_) block_ = static_cast<Block*>(MapViewOfFile(map_, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    probe_ = LoadLibraryA(ExePath(dll).c_str());
  }
  ProbeHook(const ProbeHook&) = delete;
  ProbeHook& operator=(const ProbeHook&) = delete;
  ~ProbeHook() {
    if (hook_) UnhookWindowsHookEx(hook_);
    if (block_) UnmapViewOfFile(block_);
    if (map_) CloseHandle(map_);
    if (probe_) FreeLibrary(probe_);
  }

  // Hooks the probe's procedure into thread as a hook of type (WH_CALLWNDPROC ...).
  bool Install(int type, const char* procedure, DWORD thread) {
    if (!block_ || !probe_) return false;
    auto proc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(probe_, procedure)));
    hook_ = proc ? SetWindowsHookExA(type, proc, probe_, thread) : nullptr;
    return hook_ != nullptr;
  }

  bool Ready() const { return hook_ != nullptr; }
  // The block, or nullptr when it could not be made.
  Block* Shared() const { return block_; }

 private:
  HANDLE map_ = nullptr;
  Block* block_ = nullptr;
  HMODULE probe_ = nullptr;
  HHOOK hook_ = nullptr;
};

}  // namespace e2e
