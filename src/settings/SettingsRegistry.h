#pragma once
// The settings record in the registry: HKEY_CURRENT_USER\Software\Tessaloc\Quillmere "IniData".
// Failures are silent: a record that cannot be read is absent, one that cannot be written is lost.
#include <optional>

#include "settings/SettingsRecord.h"

namespace mirrowen {

// The stored record, or nullopt when the key or value is missing, or the value is not 14 bytes.
// Never creates the key.
std::optional<SettingsRecord> ReadSettingsRecord();

// Creates the key when needed and writes the record as a 14-byte REG_NONE value.
void WriteSettingsRecord(const SettingsRecord& record);

}  // namespace mirrowen
