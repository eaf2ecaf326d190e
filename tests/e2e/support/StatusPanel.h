#pragma once
// The five status labels of Mirrowen's window, found by where the layout places them, and what
// they show at one moment.
#include <windows.h>

#include <optional>
#include <ostream>
#include <string>

#include "support/Harness.h"

namespace e2e {

struct PanelTexts {
  std::string glyph;
  std::string time;
  std::string title;
  std::string stream;
  std::string playlist;

  bool operator==(const PanelTexts&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PanelTexts& texts) {
  // Titles may be 64 KiB long; the head and the length say enough.
  const std::string title = texts.title.size() > 80
                                ? texts.title.substr(0, 80) + "... (" + std::to_string(texts.title.size()) + " chars)"
                                : texts.title;
  return out << "{glyph \"" << texts.glyph << "\", time \"" << texts.time << "\", title \"" << title
             << "\", stream \"" << texts.stream << "\", playlist \"" << texts.playlist << "\"}";
}

class StatusPanel {
 public:
  // Waits for the labels of the window form (they appear just after the window itself).
  static std::optional<StatusPanel> Find(HWND form, DWORD timeoutMs = 5000) {
    StatusPanel panel;
    panel.form_ = form;
    const bool found = WaitUntil([&] {
      panel.glyph_ = panel.ControlAt(16, 24);
      panel.time_ = panel.ControlAt(40, 24);
      panel.title_ = panel.ControlAt(104, 28);
      panel.stream_ = panel.ControlAt(24, 48);
      panel.playlist_ = panel.ControlAt(208, 48);
      return panel.glyph_ && panel.time_ && panel.title_ && panel.stream_ && panel.playlist_;
    }, timeoutMs);
    if (!found) return std::nullopt;
    return panel;
  }

  PanelTexts Read() const {
    return {WindowText(glyph_), WindowText(time_), WindowText(title_), WindowText(stream_), WindowText(playlist_)};
  }

  HWND Glyph() const { return glyph_; }
  HWND Time() const { return time_; }
  HWND Title() const { return title_; }
  HWND Stream() const { return stream_; }
  HWND Playlist() const { return playlist_; }

 private:
  // The static control whose top-left corner sits at (left, top) of the window's client area.
  HWND ControlAt(int left, int top) const {
    return ChildAt(form_, "STATIC", left, top);
  }

  HWND form_ = nullptr;
  HWND glyph_ = nullptr;
  HWND time_ = nullptr;
  HWND title_ = nullptr;
  HWND stream_ = nullptr;
  HWND playlist_ = nullptr;
};

}  // namespace e2e
