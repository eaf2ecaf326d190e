#include "settings/SettingsApply.h"

#include "hotkeys/KeyText.h"

namespace mirrowen {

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
  for (int id = 1; id <= kHotKeyCount; ++id) {
    fields[id]->SetText(KeyToText(hotKeys[id].Modifiers, hotKeys[id].Key));
  }
}

SettingsSlots CollectSettings(const HotKeyTable& hotKeys, const HotKeyBoxes& boxes) {
  SettingsSlots slots{};
  for (int id = 1; id <= kHotKeyCount; ++id) {
    slots[id] = {hotKeys[id].Modifiers, hotKeys[id].Key, boxes[id]->Checked()};
  }
  return slots;
}

}  // namespace mirrowen
