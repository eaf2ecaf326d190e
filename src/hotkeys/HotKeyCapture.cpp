#include "hotkeys/HotKeyCapture.h"

namespace mirrowen {

void CaptureKey(HotKeyTable& hotKeys, HotKeyService& service, int id, std::uint16_t eventKey,
                const TShiftState& shift, HotKeyField& field, HotKeyCheckBox& box) {
  THotKeySlot& slot = hotKeys[id];
  std::uint16_t key = eventKey;
  const std::uint32_t modifiers = ShiftToModifiers(shift);
  field.SetText(KeyToText(modifiers, key));
  slot.Modifiers = modifiers;
  slot.Key = key;
  // An incomplete combination is only shown; the previous registration, if any, stays.
  if (key == 0) return;
  if (!box.Checked()) return;
  if (slot.Active) service.Unregister(id);
  if (service.Register(id, slot.Modifiers, slot.Key)) return;
  // Clear Active before switching the box off, so the nested click does not unregister
  // again; write "Error" last so it replaces the nested click's "Disabled".
  slot.Active = 0;
  box.SetChecked(false);
  box.SetCaption(kCaptionError);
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
