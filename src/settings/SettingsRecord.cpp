/*
 * Packs the hot-key slots into a fixed byte array and unpacks them again, keeping no state between
 * calls. Encoding drops bits that do not fit, so a round trip is exact only for modifiers up to 15
 * and keys up to 255. Bytes from outside go through SettingsFromValue first, then DecodeSettings.
 */
#include "settings/SettingsRecord.h"

#include <algorithm>

namespace mirrowen {
namespace {

constexpr std::size_t kModifiersOffset = 8;
constexpr std::size_t kEnabledOffset = 12;

std::uint8_t LowByte(std::uint32_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

}  // namespace

SettingsRecord EncodeSettings(const SettingsSlots& slots) {
  SettingsRecord record{};
  for (int id = 1; id <= kHotKeyCount; ++id) {
    const SettingsSlot& slot = slots[id];
    record[id - 1] = LowByte(slot.Key);
    if (slot.Enabled) record[kEnabledOffset] |= static_cast<std::uint8_t>(1u << (id - 1));
  }
  for (int pair = 0; pair < kHotKeyCount / 2; ++pair) {
    // A sum, not an or: a modifier value above 15 spills over exactly as it always has.
    const std::uint32_t high = (std::uint32_t{LowByte(slots[2 * pair + 1].Modifiers)} << 4) & 0xFF;
    const std::uint32_t low = LowByte(slots[2 * pair + 2].Modifiers);
    // Modifiers 2 and 5 give 0x20 + 0x05 = 0x25; 2 and 17 give 0x31, which decodes as 3 and 1.
    record[kModifiersOffset + pair] = LowByte(high + low);
  }
  return record;
}

SettingsSlots DecodeSettings(const SettingsRecord& record) {
  SettingsSlots slots{};
  for (int pair = 0; pair < kHotKeyCount / 2; ++pair) {
    const std::uint8_t both = record[kModifiersOffset + pair];
    slots[2 * pair + 1].Modifiers = both >> 4;
    slots[2 * pair + 2].Modifiers = both & 0x0Fu;
  }
  for (int id = 1; id <= kHotKeyCount; ++id) {
    slots[id].Key = record[id - 1];
    // Id 3 sits in bit 2, so a mask of 0x04 enables slot 3 alone.
    slots[id].Enabled = ((record[kEnabledOffset] >> (id - 1)) & 1u) != 0;
  }
  return slots;
}

std::optional<SettingsRecord> SettingsFromValue(const std::uint8_t* data, std::size_t length) {
  if (data == nullptr || length != kSettingsRecordSize) return std::nullopt;
  SettingsRecord record{};
  std::copy(data, data + kSettingsRecordSize, record.begin());
  return record;
}

}  // namespace mirrowen
