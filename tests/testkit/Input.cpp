#include "testkit/Input.h"

#include "testkit/Wait.h"

namespace testkit {
namespace {

void SendKey(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  switch (key) {  // keys that sit outside the main block need the extended flag
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT:
    case VK_HOME: case VK_END: case VK_INSERT: case VK_DELETE: case VK_DIVIDE: case VK_NUMLOCK: case VK_SNAPSHOT:
    case VK_VOLUME_MUTE: case VK_VOLUME_DOWN: case VK_VOLUME_UP: case VK_MEDIA_NEXT_TRACK:
    case VK_MEDIA_PREV_TRACK: case VK_MEDIA_STOP: case VK_MEDIA_PLAY_PAUSE:
      input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
      break;
    default:
      break;
  }
  SendInput(1, &input, sizeof input);
}

}  // namespace

void SendKeyDown(WORD key) { SendKey(key, false); }
void SendKeyUp(WORD key) { SendKey(key, true); }

void SendChord(std::initializer_list<WORD> keys) {
  for (WORD key : keys) SendKeyDown(key);
  for (auto it = keys.end(); it != keys.begin();) SendKeyUp(*--it);
}

bool MoveCursorTo(POINT screen) {
  // Under Wine a pointer motion from earlier input can land after SetCursorPos and move the
  // cursor back: settle only when several reads in a row agree.
  int steady = 0;
  return WaitUntil(
      [&] {
        POINT now{};
        GetCursorPos(&now);
        if (now.x == screen.x && now.y == screen.y) return ++steady >= 5;
        steady = 0;
        SetCursorPos(screen.x, screen.y);
        return false;
      },
      2000, 20);
}

void ClickAt(POINT screen, bool rightButton) {
  MoveCursorTo(screen);
  INPUT input[2]{};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = rightButton ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = rightButton ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
  SendInput(1, &input[0], sizeof(INPUT));
  SendInput(1, &input[1], sizeof(INPUT));
}

void ClickWindow(HWND window, bool rightButton) {
  RECT rect{};
  GetWindowRect(window, &rect);
  ClickAt({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, rightButton);
}

}  // namespace testkit
