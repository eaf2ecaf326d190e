// A hook DLL: Wine loads it into the process that owns a window; on the probe message sent to a
// control it writes the LOGFONT of that control's font into a shared block the test created.
#include <windows.h>

#include "probe/FontProbe.h"
#include "testkit/SharedBlock.h"

namespace {

void DescribeFont(HWND control) {
  testkit::WriteSharedBlock<e2e::FontProbeResult>(e2e::kFontProbeBlock, [&](e2e::FontProbeResult& result) {
    auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    result.found = font != nullptr && GetObjectA(font, sizeof result.font, &result.font) == sizeof result.font;
  });
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK FontProbeHook(int code, WPARAM wParam, LPARAM lParam) {
  static const UINT probeMessage = RegisterWindowMessageA(e2e::kFontProbeMessage);
  if (code == HC_ACTION) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (sent->message == probeMessage) DescribeFont(sent->hwnd);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
