#include "settings/SettingsApply.h"

#include "hotkeys/KeyText.h"

namespace mirrowen {

// A slot the user never set reads as on a first start: an empty field, not "ERROR". A prefix
// without a key, or a key without a name, is something an older record holds: it shows as it did.
std::string LoadedKeyText(THotKeySlot& slot) {
  if (slot.Modifiers == 0 && slot.Key == 0) return {};
  return KeyToText(slot.Modifiers, slot.Key);
}

void ApplySettings(const SettingsRecord& record, HotKeyTable& hotKeys, const HotKeyBoxes& boxes,
                   const HotKeyFields& fields) {
  const SettingsSlots slots = DecodeSettings(record);
  for (int id = 1; id <= kHotKeyCount; ++id) hotKeys[id].Modifiers = slots[id].Modifiers;
  // The box's click registers from the slot, so the key must be in place first.
  for (int id = 1; id <= kHotKeyCount; ++id) {
    hotKeys[id].Key = slots[id].Key;
    boxes[id]->SetChecked(slots[id].Enabled);
    hotKeys[id].Active = boxes[id]->Checked() ? 1 : 0;
  }
  for (int id = 1; id <= kHotKeyCount; ++id) fields[id]->SetText(LoadedKeyText(hotKeys[id]));
}

SettingsSlots CollectSettings(const HotKeyTable& hotKeys, const HotKeyBoxes& boxes) {
  SettingsSlots slots{};
  for (int id = 1; id <= kHotKeyCount; ++id) {
    slots[id] = {hotKeys[id].Modifiers, hotKeys[id].Key, boxes[id]->Checked()};
  }
  return slots;
}

}  // namespace mirrowen
