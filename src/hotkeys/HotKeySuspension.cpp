#include "hotkeys/HotKeySuspension.h"

namespace mirrowen {

bool HotKeySuspension::Suspend() {
  return Changes([this] {
    byHand_ = true;
    keptOn_ = false;
  });
}

bool HotKeySuspension::Resume() {
  return Changes([this] {
    byHand_ = false;
    keptOn_ = fullScreenOption_ && fullScreen_;
  });
}

bool HotKeySuspension::SetFullScreenOption(bool on) {
  return Changes([this, on] {
    fullScreenOption_ = on;
    if (!on) fullScreen_ = keptOn_ = false;
  });
}

bool HotKeySuspension::SetFullScreen(bool fullScreen) {
  return Changes([this, fullScreen] {
    if (!fullScreenOption_) return;
    fullScreen_ = fullScreen;
    if (!fullScreen) keptOn_ = false;
  });
}

void LetGoHotKeys(HotKeyTable& hotKeys, HotKeyService& service, const HotKeyBoxes& boxes) {
  for (int id = 1; id <= kHotKeyCount; ++id) {
    if (hotKeys[id].Active) {
      service.Unregister(id);
      hotKeys[id].Active = 0;
    }
    if (boxes[id]->Checked()) boxes[id]->SetCaption(kCaptionSuspended);
  }
}

void TakeBackHotKeys(HotKeyTable& hotKeys, HotKeyService& service, const HotKeyBoxes& boxes) {
  for (int id = 1; id <= kHotKeyCount; ++id) {
    if (boxes[id]->Checked() && !hotKeys[id].Active) ToggleHotKey(hotKeys, service, id, *boxes[id]);
  }
}

void ToggleSuspendedHotKey(const HotKeyTable& hotKeys, int id, HotKeyCheckBox& box) {
  if (box.Checked() && hotKeys[id].Key != 0) {
    box.SetCaption(kCaptionSuspended);
    return;
  }
  box.SetCaption(kCaptionDisabled);
  box.SetChecked(false);
}

bool IsFullScreen(const ForegroundView& view) {
  switch (view.Shell) {
    case ShellNotificationState::Busy:
    case ShellNotificationState::D3DFullScreen:
    case ShellNotificationState::PresentationMode:
      return true;
    default:
      break;
  }
  if (!view.Window || view.ShellWindow) return false;
  const ScreenRect& window = view.WindowRect;
  const ScreenRect& monitor = view.MonitorRect;
  if (monitor.Right <= monitor.Left || monitor.Bottom <= monitor.Top) return false;
  return window.Left <= monitor.Left && window.Top <= monitor.Top && window.Right >= monitor.Right &&
         window.Bottom >= monitor.Bottom;
}

}  // namespace mirrowen
