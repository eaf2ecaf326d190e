#pragma once
// The root of every component, and the event shapes handlers are bound through.
#include <cstdint>
#include <functional>
#include <string>

#include "hotkeys/KeyText.h"

namespace forms {

using mirrowen::TShiftState;

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;
using TKeyEvent = std::function<void(TObject* sender, std::uint16_t& key, TShiftState shift)>;

// A named, tagged part of a form.
class TComponent : public TObject {
 public:
  std::string Name;
  int Tag = 0;
};

}  // namespace forms
