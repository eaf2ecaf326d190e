#pragma once
// An etched frame or line, for decoration only.
#include "forms/Control.h"

namespace forms {

class TBevel : public TControl {
 public:
  using TControl::TControl;

 protected:
  const char* WindowClass() const override { return "STATIC"; }
  DWORD Style() const override { return SS_ETCHEDFRAME; }
};

}  // namespace forms
