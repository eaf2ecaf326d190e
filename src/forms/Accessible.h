#pragma once
// What a control tells a screen reader (Microsoft Active Accessibility) beyond the standard object
// of its window class: its name, role and description; its value is its window text.
#include <windows.h>

#include <string>

namespace forms {

struct TAccessibility {
  std::string Name;         // ASCII; empty: the control tells only what its standard object does
  std::string Description;  // ASCII; empty: the window text
  long Role = 0;            // a ROLE_SYSTEM_ value; 0: the standard object's
  DWORD TextEvent = 0;      // raised after each change of the window text
};

// The answer to WM_GETOBJECT for the client object of window: the standard object with the
// overrides above. 0 for any other object, or where oleacc.dll is missing: the system answers.
LRESULT AnswerAccessibleObject(HWND window, WPARAM wParam, LPARAM lParam, const TAccessibility& accessibility);

}  // namespace forms
