#pragma once
// A window timer on the owning form: OnTimer runs every Interval milliseconds while Enabled.
#include <windows.h>

#include "forms/Object.h"

namespace forms {

class TForm;

class TTimer : public TComponent {
 public:
  explicit TTimer(TForm& owner);
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  UINT Interval() const { return interval_; }
  void SetInterval(UINT milliseconds);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  TNotifyEvent OnTimer;

  // Called by the form: on a tick, and once its window exists.
  void Tick();
  void Update();

 private:
  TForm& owner_;
  UINT_PTR id_;
  UINT interval_ = 1000;
  bool enabled_ = true;
  bool armed_ = false;  // a system timer runs on the window
};

}  // namespace forms
