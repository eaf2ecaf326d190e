#pragma once
// Mirrowen's eight action rows seen from outside: the key field and check box of each hot-key id,
// focus for real keyboard input, and the process's exit paths that save the settings.
#include <windows.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/Harness.h"
#include "support/Menu.h"
#include "support/MirrowenFixture.h"
#include "support/EndSessionHold.h"

namespace e2e {

inline constexpr UINT kModAlt = 1;
inline constexpr UINT kModControl = 2;
inline constexpr UINT kModShift = 4;
inline constexpr UINT kModWin = 8;

class HotKeyRowsTest : public MirrowenTest {
 protected:
  // Every key field sits at x 88 and every check box at x 231 of the window's client area; rows
  // are 32 pixels apart, with the two volume rows inside their group further down.
  static int FieldTop(int id) { return id <= 6 ? 72 + 32 * (id - 1) : 280 + 32 * (id - 7); }
  static int BoxTop(int id) { return id <= 6 ? 80 + 32 * (id - 1) : 288 + 32 * (id - 7); }
  // Starts Mirrowen and waits until its main window's creation, the settings' load included, is
  // over: the about window is created right after it.
  ::testing::AssertionResult StartLoaded() {
    ::testing::AssertionResult started = StartMirrowen();
    if (!started) return started;
    if (!WaitUntilMs([&] { return FindTopWindow("TAboutKerv", mirrowen_.Pid()) != nullptr; }, StartWaitMs()))
      return ::testing::AssertionFailure() << "Mirrowen's start-up did not finish";
    return ::testing::AssertionSuccess();
  }

  HWND Field(int id) const { return ControlAt("Edit", 88, FieldTop(id)); }
  HWND Box(int id) const { return ControlAt("Button", 231, BoxTop(id)); }

  std::string FieldText(int id) const { return WindowText(Field(id)); }
  std::string Caption(int id) const { return WindowText(Box(id)); }
  bool Checked(int id) const {
    DWORD_PTR state = 0;
    SendMessageTimeoutA(Box(id), BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 1000, &state);
    return state == BST_CHECKED;
  }

  // The focused window of Mirrowen's GUI thread.
  HWND MirrowenFocus() const { return FocusOf(form_); }

  // Brings the window up from the tray (that makes it the foreground window under this Wine) and
  // clicks the key field with the real mouse, so that real key presses reach it.
  ::testing::AssertionResult FocusField(int id) {
    if (!Shown()) {
      ::testing::AssertionResult shown = ShowFromTray();
      if (!shown) return shown;
    }
    HWND field = Field(id);
    if (!field) return ::testing::AssertionFailure() << "no key field " << id;
    if (!WaitUntil([&] { return GetForegroundWindow() == form_; }))
      return ::testing::AssertionFailure() << "Mirrowen's window is not in front";
    // Alternate between two points far apart: a second click on the same spot would be a double
    // click, after which the field does not take the focus. The first click after the window came
    // up is now and then lost, so a few are tried.
    RECT rect{};
    GetWindowRect(field, &rect);
    const LONG quarter = (rect.right - rect.left) / 4;
    for (int attempt = 0; attempt < 5; ++attempt) {
      ClickAt({(clicks_++ % 2 == 0) ? rect.left + quarter : rect.right - quarter, (rect.top + rect.bottom) / 2});
      if (WaitUntil([&] { return MirrowenFocus() == field; }, 1000)) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "key field " << id << " did not take the focus";
  }

  // Real key presses into the focused field, then a wait for the field to read expected.
  ::testing::AssertionResult Press(int id, std::initializer_list<WORD> chord, const std::string& expected) {
    SendChord(chord);
    if (WaitUntil([&] { return FieldText(id) == expected; }, 3000)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "key field " << id << " reads \"" << FieldText(id) << "\", not \""
                                         << expected << "\"";
  }

  // Types the combination into field id, whose focus it takes first.
  ::testing::AssertionResult Capture(int id, std::initializer_list<WORD> chord, const std::string& expected) {
    ::testing::AssertionResult focused = FocusField(id);
    if (!focused) return focused;
    return Press(id, chord, expected);
  }

  // A click on the box (answered once Mirrowen has handled it). The box takes the focus.
  void ClickBox(int id) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(Box(id), BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
  }

  // Whether the combination is free: this process can take it (and gives it back at once).
  static bool ComboFree(UINT modifiers, UINT key) {
    if (!RegisterHotKey(nullptr, 0xBFFF, modifiers, key)) return false;
    UnregisterHotKey(nullptr, 0xBFFF);
    return true;
  }

  // The end of a Windows session as the system delivers it: the query, answered TRUE, then the
  // end itself; the system may end the process as soon as the second message returns. With a
  // hold, Mirrowen's thread is stopped right after answering, until the hold is released.
  ::testing::AssertionResult EndSession(EndSessionHold* hold = nullptr) {
    if (hold && !hold->Install(GetWindowThreadProcessId(form_, nullptr)))
      return ::testing::AssertionFailure() << "the hold could not be hooked into Mirrowen";
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(form_, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer))
      return ::testing::AssertionFailure() << "no answer to WM_QUERYENDSESSION";
    if (answer != TRUE) return ::testing::AssertionFailure() << "WM_QUERYENDSESSION answered " << answer;
    if (!SendMessageTimeoutA(form_, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, &answer))
      return ::testing::AssertionFailure() << "no answer to WM_ENDSESSION";
    if (hold && !hold->WaitHeld(5000)) return ::testing::AssertionFailure() << "Mirrowen was not held after the end";
    return ::testing::AssertionSuccess();
  }

 private:
  int clicks_ = 0;
};

// A record as bytes, for writing and comparing.
using Bytes = std::vector<std::uint8_t>;

}  // namespace e2e
