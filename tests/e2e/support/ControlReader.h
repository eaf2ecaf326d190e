#pragma once
// Reading a control's font, and what it can draw, inside the process that owns the control.
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "probe/ControlProbe.h"
#include "support/ProbeHook.h"

namespace e2e {

// Reads controls' fonts and input contexts inside their own process through the control probe,
// hooked into the thread that owns the window for as long as the reader lives.
class ControlReader {
 public:
  explicit ControlReader(HWND window) {
    probe_.Install(WH_CALLWNDPROC, kControlProbeHook, GetWindowThreadProcessId(window, nullptr));
  }

  bool Ready() const { return probe_.Ready(); }

  // The font the control draws with (its WM_GETFONT), or nothing.
  std::optional<LOGFONTA> FontOf(HWND control) {
    if (!Probe(control) || probe_.Shared()->found != 1) return std::nullopt;
    return probe_.Shared()->font;
  }

  // How many characters of text (at most kProbeTextUnits - 1 units) the control's font cannot
  // draw, the faces linked to it included; nothing when the probe or the font could not tell.
  std::optional<int> UndrawableIn(HWND control, const std::wstring& text) {
    if (!probe_.Ready() || text.size() >= kProbeTextUnits) return std::nullopt;
    std::fill(std::begin(probe_.Shared()->text), std::end(probe_.Shared()->text), L'\0');
    std::copy(text.begin(), text.end(), probe_.Shared()->text);
    if (!Probe(control) || probe_.Shared()->undrawable < 0) return std::nullopt;
    return probe_.Shared()->undrawable;
  }

  // Whether the window has an input method context; nothing when the probe did not answer.
  std::optional<bool> HasInputContext(HWND window) {
    if (!Probe(window)) return std::nullopt;
    return probe_.Shared()->inputContext != 0;
  }

 private:
  bool Probe(HWND window) {
    if (!probe_.Ready()) return false;
    probe_.Shared()->found = -1;
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(window, RegisterWindowMessageA(kControlProbeMessage), 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
    return probe_.Shared()->found != -1;
  }

  ProbeHook<ControlProbeResult> probe_{"e2e_control_probe.dll", kControlProbeBlock};
};

}  // namespace e2e
