#pragma once
// The system's global hot keys, registered for one form's window.
#include "forms/Form.h"
#include "hotkeys/HotKeyCapture.h"

namespace mirrowen {

class Win32HotKeyService : public HotKeyService {
 public:
  explicit Win32HotKeyService(forms::TForm& form) : form_(form) {}
  // RegisterHotKey with the form's window (created on demand), the modifiers as they are.
  bool Register(int id, std::uint32_t modifiers, std::uint16_t key) override;
  // UnregisterHotKey; its result is of no interest.
  void Unregister(int id) override;

 private:
  forms::TForm& form_;
};

}  // namespace mirrowen
