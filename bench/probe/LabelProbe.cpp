// A hook DLL that Wine loads into the hooked thread's process: it counts WM_SETTEXT sent to
// static controls there, and those that repeat the control's current text, into a shared block
// that the driver has created.
#include <windows.h>

#include <cstring>
#include <string>

#include "BenchShared.h"

namespace {

bench::LabelProbeCounts* Counts() {
  static bench::LabelProbeCounts* counts = [] {
    HANDLE map = OpenFileMappingA(FILE_MAP_WRITE, FALSE, bench::kLabelProbeBlock);
    if (map == nullptr) return static_cast<bench::LabelProbeCounts*>(nullptr);
    return static_cast<bench::LabelProbeCounts*>(
        MapViewOfFile(map, FILE_MAP_WRITE, 0, 0, sizeof(bench::LabelProbeCounts)));
  }();
  return counts;
}

bool IsStatic(HWND window) {
  char name[16];
  return GetClassNameA(window, name, sizeof name) > 0 && lstrcmpiA(name, "Static") == 0;
}

// The hook runs before the control's own procedure, so the text it holds is still the old one.
bool SameText(HWND window, const char* text) {
  const int length = GetWindowTextLengthA(window);
  std::string current(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
  current.resize(static_cast<std::size_t>(GetWindowTextA(window, current.data(), static_cast<int>(current.size()))));
  return text != nullptr && current == text;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK LabelProbeHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (sent->message == WM_SETTEXT && IsStatic(sent->hwnd)) {
      if (bench::LabelProbeCounts* counts = Counts()) {
        InterlockedIncrement(reinterpret_cast<volatile LONG*>(&counts->setTexts));
        if (SameText(sent->hwnd, reinterpret_cast<const char*>(sent->lParam)))
          InterlockedIncrement(reinterpret_cast<volatile LONG*>(&counts->unchanged));
      }
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
