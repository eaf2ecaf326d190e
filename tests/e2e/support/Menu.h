#pragma once
// The popup menu of another process: find it, read its items, choose one, close it.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct MenuItem {
  std::string text;
  bool isDefault = false;  // drawn bold
  bool checked = false;    // drawn with a check mark
};

// The visible popup menu window (class "#32768") of the process, or 0.
HWND FindPopupMenu(DWORD pid);
// Waits at most timeoutMs for the process's popup menu to open.
HWND WaitForPopupMenu(DWORD pid, DWORD timeoutMs = 5000);
// Waits at most timeoutMs until the process has no popup menu open.
bool WaitPopupMenuClosed(DWORD pid, DWORD timeoutMs = 5000);
// The items of the open menu, read inside the owning process; nullopt when that failed.
std::optional<std::vector<MenuItem>> ReadPopupMenu(HWND popup);
// Chooses the item at index by keyboard (Down index+1 times, then Enter), as a user would.
void ChoosePopupItem(HWND popup, int index);
// Closes the menu with Escape.
void DismissPopupMenu(HWND popup);

}  // namespace e2e
