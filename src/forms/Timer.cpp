#include "forms/Timer.h"

#include "forms/Form.h"

namespace forms {

TTimer::TTimer(TForm& owner) : owner_(owner), id_(owner.AddTimer(*this)) {}

void TTimer::SetInterval(UINT milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  Update();
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Update();
}

void TTimer::Tick() {
  if (enabled_ && OnTimer) OnTimer(this);
}

// Re-arms the system timer; a form without a window yet arms it when the window comes. A timer
// never armed is not killed: each call is a trip to the window server under Wine.
void TTimer::Update() {
  HWND window = owner_.HandleIfCreated();
  if (!window) return;
  if (armed_) KillTimer(window, id_);
  armed_ = enabled_ && interval_ > 0 && OnTimer && SetTimer(window, id_, interval_, nullptr) != 0;
}

}  // namespace forms
