// A hook DLL: Wine loads it into the process that owns a window; on the probe message sent to a
// control it writes the LOGFONT of that control's font and whether it has an input context into a
// shared block the test created.
#include <windows.h>
#include <imm.h>

#include "probe/ControlProbe.h"
#include "testkit/SharedBlock.h"

namespace {

void DescribeControl(HWND control) {
  testkit::WriteSharedBlock<e2e::ControlProbeResult>(e2e::kControlProbeBlock, [&](e2e::ControlProbeResult& result) {
    auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    result.found = font != nullptr && GetObjectA(font, sizeof result.font, &result.font) == sizeof result.font;
    HIMC context = ImmGetContext(control);
    result.inputContext = context != nullptr;
    if (context) ImmReleaseContext(control, context);
  });
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK ControlProbeHook(int code, WPARAM wParam, LPARAM lParam) {
  static const UINT probeMessage = RegisterWindowMessageA(e2e::kControlProbeMessage);
  if (code == HC_ACTION) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (sent->message == probeMessage) DescribeControl(sent->hwnd);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
