// A hook DLL that Wine loads into the hooked thread's process: it stamps each message that the
// thread removes from its queue into a block that the driver has created for that process.
#include <windows.h>

#include <string>

#include "BenchShared.h"

namespace {

bench::QueueProbeLog* Log() {
  static bench::QueueProbeLog* log = [] {
    const std::string name = std::string(bench::kQueueProbeBlock) + "." + std::to_string(GetCurrentProcessId());
    HANDLE map = OpenFileMappingA(FILE_MAP_WRITE, FALSE, name.c_str());
    if (map == nullptr) return static_cast<bench::QueueProbeLog*>(nullptr);
    return static_cast<bench::QueueProbeLog*>(MapViewOfFile(map, FILE_MAP_WRITE, 0, 0, sizeof(bench::QueueProbeLog)));
  }();
  return log;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK QueueProbeHook(int code, WPARAM wParam, LPARAM lParam) {
  // PM_NOREMOVE peeks are not takings: the same message comes again.
  if (code == HC_ACTION && (wParam & PM_REMOVE)) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    if (bench::QueueProbeLog* log = Log()) {
      const std::int32_t at = log->count;
      if (at >= 0 && static_cast<std::uint32_t>(at) < bench::kQueueProbeCapacity) {
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        log->entries[at] = {now.QuadPart, msg->message, static_cast<std::uint32_t>(msg->wParam)};
        MemoryBarrier();
        log->count = at + 1;
      }
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
