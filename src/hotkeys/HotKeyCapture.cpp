#include "hotkeys/HotKeyCapture.h"

namespace mirrowen {

void CaptureField::SetText(const std::string& text) {
  committed_ = text;
  display_->SetText(text);
}

void CaptureField::ShowHeld(const std::string& text) { display_->SetText(text); }

void CaptureField::ShowCommitted() { display_->SetText(committed_); }

namespace {
constexpr std::uint16_t kKeyF4 = 0x73;
}  // namespace

bool IsCloseChord(std::uint32_t modifiers, std::uint16_t key) { return modifiers == kModAlt && key == kKeyF4; }

bool PassesSystemKeyOn(const TShiftState& shift, std::uint16_t key) {
  return IsCloseChord(ShiftToModifiers(shift), key);
}

int ActiveHolder(const HotKeyTable& hotKeys, std::uint32_t modifiers, std::uint16_t key) {
  for (int id = 1; id <= kHotKeyCount; ++id) {
    const THotKeySlot& slot = hotKeys[id];
    if (slot.Active && slot.Key == key && slot.Modifiers == modifiers) return id;
  }
  return 0;
}

bool CaptureKey(HotKeyTable& hotKeys, HotKeyService& service, int id, std::uint16_t eventKey,
                const TShiftState& shift, CaptureField& field, HotKeyCheckBox& box, bool suspended) {
  THotKeySlot& slot = hotKeys[id];
  std::uint16_t key = eventKey;
  const std::uint32_t modifiers = ShiftToModifiers(shift);
  const std::string text = KeyToText(modifiers, key);
  // A press that completes nothing is only shown. The system's own chords (the Windows key,
  // Alt+Tab, Ctrl+Alt+Del) and a hot key's last key, which the field never sees, leave such
  // presses behind: storing them would wipe the slot. A held combination's press reaches a field
  // only as Print Screen's key-up, after its hot key fired: storing it would take the
  // combination from its holder or, in the holder's own field, redo the registration for nothing.
  if (key == 0 || IsCloseChord(modifiers, key) || ActiveHolder(hotKeys, modifiers, key) != 0) {
    field.ShowHeld(text);
    return false;
  }
  field.SetText(text);
  slot.Modifiers = modifiers;
  slot.Key = key;
  if (!box.Checked() || suspended) return true;
  if (slot.Active) service.Unregister(id);
  if (service.Register(id, slot.Modifiers, slot.Key)) return true;
  // Clear Active before switching the box off, so the nested click does not unregister
  // again; write "Error" last so it replaces the nested click's "Disabled".
  slot.Active = 0;
  box.SetChecked(false);
  box.SetCaption(kCaptionError);
  return true;
}

void ReleaseKey(CaptureField& field, const TShiftState& shift) {
  if (ShiftToModifiers(shift) == 0) field.ShowCommitted();
}

void ToggleHotKey(HotKeyTable& hotKeys, HotKeyService& service, int id, HotKeyCheckBox& box) {
  THotKeySlot& slot = hotKeys[id];
  if (slot.Active) {
    service.Unregister(id);
    slot.Active = 0;
  }
  if (box.Checked() && slot.Key != 0) {
    if (service.Register(id, slot.Modifiers, slot.Key)) {
      slot.Active = 1;
      box.SetCaption(kCaptionActive);
      return;
    }
    slot.Active = 0;
    box.SetChecked(false);
    box.SetCaption(kCaptionError);
    return;
  }
  box.SetCaption(kCaptionDisabled);
  box.SetChecked(false);
}

void UnregisterActive(const HotKeyTable& hotKeys, HotKeyService& service) {
  for (int id = 1; id <= kHotKeyCount; ++id) {
    if (hotKeys[id].Active) service.Unregister(id);
  }
}

}  // namespace mirrowen
