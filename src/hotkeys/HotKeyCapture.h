#pragma once
// Capturing a key combination into a slot and switching its registration on and off.
// Platform-free: the window shell supplies the system's hot-key service and the controls.
#include <cstdint>
#include <string>

#include "hotkeys/HotKeySlot.h"
#include "hotkeys/KeyText.h"

namespace mirrowen {

// HotKeys of the main window, indexed by hot-key id; entry 0 is never touched.
using HotKeyTable = THotKeySlot[kHotKeyCount + 1];

// The system's registration of global hot keys for the main window.
class HotKeyService {
 public:
  virtual ~HotKeyService() = default;
  // False when the system refuses, e.g. because the combination is taken.
  virtual bool Register(int id, std::uint32_t modifiers, std::uint16_t key) = 0;
  virtual void Unregister(int id) = 0;
};

// An action's check box. SetChecked with a changed value runs the box's click handler
// before it returns; with the current value it does nothing.
class HotKeyCheckBox {
 public:
  virtual ~HotKeyCheckBox() = default;
  virtual bool Checked() const = 0;
  virtual void SetChecked(bool checked) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
};

// An action's read-only key field.
class HotKeyField {
 public:
  virtual ~HotKeyField() = default;
  virtual void SetText(const std::string& text) = 0;
};

// A key field as capture sees it: a text set through SetText (a loaded or a completed
// combination) is the committed one; what held keys make is only shown, until the keys are
// let go or the field loses the focus and the committed text comes back.
class CaptureField : public HotKeyField {
 public:
  void Bind(HotKeyField& display) { display_ = &display; }
  void SetText(const std::string& text) override;
  // Shows what the keys held so far make; the committed text stays.
  void ShowHeld(const std::string& text);
  // Shows the committed text again: empty until one was set.
  void ShowCommitted();
  const std::string& Committed() const { return committed_; }

 private:
  HotKeyField* display_ = nullptr;
  std::string committed_;
};

inline constexpr const char* kCaptionDisabled = "Disabled";
inline constexpr const char* kCaptionActive = "Active";
inline constexpr const char* kCaptionError = "Error";

// Alt+F4: in a key field it closes the window, as everywhere, and is never stored.
bool IsCloseChord(std::uint32_t modifiers, std::uint16_t key);

// Whether a system key (an Alt chord, F10, Alt or F10 alone) pressed or let go in a key field
// goes on to the window's default processing. Only the close chord does: the others would open
// the system menu or enter menu mode, which takes the user's next combination.
bool PassesSystemKeyOn(const TShiftState& shift, std::uint16_t key);

// The id of the active slot whose registration the combination is, or 0.
int ActiveHolder(const HotKeyTable& hotKeys, std::uint32_t modifiers, std::uint16_t key);

// A key press in the key field of slot id. Only a press that completes a named combination
// changes the slot, its registration and its box; true then. The close chord and a combination
// that an active slot holds complete none. The event's own key is not changed. While the hot keys
// are suspended the combination is stored and nothing is registered.
bool CaptureKey(HotKeyTable& hotKeys, HotKeyService& service, int id, std::uint16_t eventKey,
                const TShiftState& shift, CaptureField& field, HotKeyCheckBox& box, bool suspended = false);

// A key let go in the field; shift is what is still held. Once no modifier is, the press is
// over and the field shows its committed text again.
void ReleaseKey(CaptureField& field, const TShiftState& shift);

// The check box of slot id has just changed; registers or unregisters the slot's combination.
void ToggleHotKey(HotKeyTable& hotKeys, HotKeyService& service, int id, HotKeyCheckBox& box);

// Releases every active registration, in rising id order; the slots stay as they are.
void UnregisterActive(const HotKeyTable& hotKeys, HotKeyService& service);

}  // namespace mirrowen
