#pragma once
// The settings record in the registry: HKEY_CURRENT_USER\Software\Tessaloc\Quillmere "IniData".
// A record that cannot be read is absent; a write tells whether it landed.
#include <optional>

#include "settings/SettingsRecord.h"
#include "settings/StoredOptions.h"

namespace mirrowen {

// The stored record, or nullopt when the key or value is missing, or the value is not 14 bytes.
// Never creates the key. found, when given, tells a missing key or value (Absent) from one that
// cannot be read or is not 14 bytes (Unusable).
std::optional<SettingsRecord> ReadSettingsRecord(StoredRecord* found = nullptr);

// Creates the key when needed and writes the record as a 14-byte REG_NONE value; false when the
// key could not be opened for writing or the value was refused.
bool WriteSettingsRecord(const SettingsRecord& record);

// The "Options" value beside the record; every option off when it is missing or not a 4-byte
// REG_DWORD. Never creates the key.
StoredOptions ReadStoredOptions();

// Writes the options as a REG_DWORD, creating the key when needed; false when refused.
bool WriteStoredOptions(const StoredOptions& options);

}  // namespace mirrowen
