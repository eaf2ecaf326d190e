#pragma once
// The 14-byte record that keeps the eight hot keys between runs. Platform-free; the registry
// side reads and writes the bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "hotkeys/HotKeySlot.h"

namespace mirrowen {

inline constexpr std::size_t kSettingsRecordSize = 14;
using SettingsRecord = std::array<std::uint8_t, kSettingsRecordSize>;

// Where the record lives: HKEY_CURRENT_USER, this key, this value, written as REG_NONE.
inline constexpr const char* kSettingsKeyPath = "Software\\Tessaloc\\Quillmere";
inline constexpr const char* kSettingsValueName = "IniData";

// What a start found in the registry: no value yet (a first start), a value that cannot be used,
// or a record.
enum class StoredRecord { Absent, Unusable, Present };

// One slot as the record sees it.
struct SettingsSlot {
  std::uint32_t Modifiers = 0;  // the record keeps the low 4 bits
  std::uint16_t Key = 0;        // the record keeps the low 8 bits
  bool Enabled = false;         // the slot's check box is checked
  bool operator==(const SettingsSlot&) const = default;
};

// Indexed by hot-key id 1 to 8, like HotKeys; entry 0 is unused and never read or written.
using SettingsSlots = std::array<SettingsSlot, kHotKeyCount + 1>;

// Bytes 0-7 keys, 8-11 modifier nibbles (odd slot high), 12 enabled mask, 13 zero.
SettingsRecord EncodeSettings(const SettingsSlots& slots);

// Modifiers 0 to 15, keys 0 to 255 and enabled bits; byte 13 is not read.
SettingsSlots DecodeSettings(const SettingsRecord& record);

// The record in a value read from the registry, whatever its type; nullopt when it is to be
// ignored: a longer value is ignored whole, and a shorter one counts as absent since it would
// leave part of the record undefined.
std::optional<SettingsRecord> SettingsFromValue(const std::uint8_t* data, std::size_t length);

}  // namespace mirrowen
