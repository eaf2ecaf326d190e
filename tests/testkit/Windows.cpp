#include "testkit/Windows.h"

#include <cstdlib>

namespace testkit {
namespace {

struct TopSearch {
  const char* className;
  DWORD pid;
  HWND found;
};

BOOL CALLBACK FindTopProc(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<TopSearch*>(param);
  char name[256];
  if (GetClassNameA(window, name, sizeof name) && lstrcmpA(name, search->className) == 0) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (search->pid == 0 || owner == search->pid) {
      search->found = window;
      return FALSE;
    }
  }
  return TRUE;
}

struct ChildSearch {
  const char* className;
  std::vector<HWND> found;
};

BOOL CALLBACK FindChildProc(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<ChildSearch*>(param);
  char name[256];
  if (GetClassNameA(window, name, sizeof name) && lstrcmpiA(name, search->className) == 0) {
    search->found.push_back(window);
  }
  return TRUE;
}

}  // namespace

HWND FindTopWindow(const char* className, DWORD pid) {
  TopSearch search{className, pid, nullptr};
  EnumWindows(FindTopProc, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> FindChildren(HWND parent, const char* className) {
  ChildSearch search{className, {}};
  EnumChildWindows(parent, FindChildProc, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

RECT ClientPlace(HWND parent, HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  MapWindowPoints(nullptr, parent, corners, 2);
  return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

HWND ChildAt(HWND parent, const char* className, int left, int top) {
  for (HWND child : FindChildren(parent, className)) {
    const RECT place = ClientPlace(parent, child);
    if (std::abs(place.left - left) <= 1 && std::abs(place.top - top) <= 1) return child;
  }
  return nullptr;
}

HWND FindChild(HWND parent, const char* className, const char* text) {
  for (HWND child : FindChildren(parent, className)) {
    if (WindowText(child) == text) return child;
  }
  return nullptr;
}

HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

std::string WindowText(HWND window) { return WindowTextTimeout(window).value_or(std::string()); }

std::wstring WideWindowText(HWND window, UINT timeoutMs) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &length)) return {};
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                           timeoutMs, &copied)) {
    return {};
  }
  text.resize(copied);
  return text;
}

std::optional<std::string> WindowTextTimeout(HWND window, UINT timeoutMs) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &length)) {
    return std::nullopt;
  }
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG, timeoutMs, &copied)) {
    return std::nullopt;
  }
  text.resize(copied);
  return text;
}

}  // namespace testkit
