#pragma once
// Between the record and the live hot keys: applying a loaded record to the slots, boxes and
// key fields, and collecting what the save writes. Platform-free.
#include <array>
#include <string>

#include "hotkeys/HotKeyCapture.h"
#include "settings/SettingsRecord.h"

namespace mirrowen {

// Indexed by hot-key id 1 to 8; entry 0 is unused.
using HotKeyBoxes = std::array<HotKeyCheckBox*, kHotKeyCount + 1>;
using HotKeyFields = std::array<HotKeyField*, kHotKeyCount + 1>;

// The key field's text for a loaded slot: empty for no modifiers and no key, else KeyToText's
// (which clears a key without a name).
std::string LoadedKeyText(THotKeySlot& slot);

// Stores every slot's modifiers, then per slot its key and its box's state (a ticked box
// registers through its click), then the key texts, which clear keys without a name.
void ApplySettings(const SettingsRecord& record, HotKeyTable& hotKeys, const HotKeyBoxes& boxes,
                   const HotKeyFields& fields);

// The slots as the save records them: enabled is the box's state, not the Active flag.
SettingsSlots CollectSettings(const HotKeyTable& hotKeys, const HotKeyBoxes& boxes);

}  // namespace mirrowen
