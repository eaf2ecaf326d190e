#pragma once
// Windows of other processes: found by class, text and place, read with bounded sends.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace testkit {

// The first top-level window of the class owned by the process (any process when pid is 0).
HWND FindTopWindow(const char* className, DWORD pid = 0);
// A descendant window of the class whose text equals text, or 0.
HWND FindChild(HWND parent, const char* className, const char* text);
// All descendant windows of the class, in Z order (creation order for siblings).
std::vector<HWND> FindChildren(HWND parent, const char* className);
// The child's rectangle in parent's client coordinates.
RECT ClientPlace(HWND parent, HWND child);
// The child of the class whose top-left corner lies at (left, top) of parent's client area,
// give or take a pixel, or 0.
HWND ChildAt(HWND parent, const char* className, int left, int top);
// The control that has the keyboard focus in the GUI thread of window.
HWND FocusOf(HWND window);
std::string WindowText(HWND window);
// Sends WM_GETTEXT with a time-out, so a stuck target cannot hang the test.
std::optional<std::string> WindowTextTimeout(HWND window, UINT timeoutMs = 1000);
// The window text as UTF-16, through the wide send: nothing passes through the code page.
std::wstring WideWindowText(HWND window, UINT timeoutMs = 1000);

}  // namespace testkit
