#include "ui/TrayIconKeeper.h"

namespace mirrowen {

// The question and the shell's calls let sent messages in: a second start's hand-over may show
// the window, and so delete the icon, in the middle of an add.
bool TrayIconKeeper::TryAdd() {
  if (!shell_.ShellAnswers()) return false;
  if (!wanted_) return true;
  const TrayAnswer add = shell_.NotifyIcon(TrayCall::Add);
  if (add == TrayAnswer::NoAnswer) mayBeThere_ = true;
  iconShown_ = add == TrayAnswer::Taken || (mayBeThere_ && shell_.NotifyIcon(TrayCall::Modify) == TrayAnswer::Taken);
  if (!wanted_) {
    if (iconShown_ || mayBeThere_) shell_.NotifyIcon(TrayCall::Delete);
    iconShown_ = mayBeThere_ = false;
    return true;
  }
  return iconShown_;
}

void TrayIconKeeper::StopRetry() {
  if (!retrying_) return;
  retrying_ = false;
  shell_.SetRetryTimer(false);
}

// A refusal while a retry runs leaves its count as it is: the minute runs from the first one.
void TrayIconKeeper::Add() {
  wanted_ = true;
  if (TryAdd()) {
    StopRetry();
    return;
  }
  if (retrying_) return;
  retrying_ = true;
  triesLeft_ = kTrayRetryTries;
  shell_.SetRetryTimer(true);
}

// An icon that never got to the shell needs no delete, and a shell still busy would keep the
// window waiting for it.
void TrayIconKeeper::Delete() {
  wanted_ = false;
  StopRetry();
  if (iconShown_ || mayBeThere_) shell_.NotifyIcon(TrayCall::Delete);
  iconShown_ = mayBeThere_ = false;
}

void TrayIconKeeper::ShellRestarted() {
  if (wanted_) Add();
}

void TrayIconKeeper::Restyle() {
  if (!wanted_ || !iconShown_ || !shell_.ShellAnswers()) return;
  shell_.NotifyIcon(TrayCall::Modify);
}

void TrayIconKeeper::Tick() {
  if (!retrying_) return;
  --triesLeft_;
  if (!wanted_ || TryAdd() || triesLeft_ == 0) StopRetry();
}

}  // namespace mirrowen
