#include "settings/SettingsRegistry.h"

#include <windows.h>

#include "win32/RegistryKey.h"

namespace mirrowen {

std::optional<SettingsRecord> ReadSettingsRecord() {
  win32::RegistryKey key;
  if (key.Open(HKEY_CURRENT_USER, kSettingsKeyPath, KEY_QUERY_VALUE) != ERROR_SUCCESS) return std::nullopt;
  // The type is not asked for: a value of the right size counts whatever its type. A longer
  // value fails with ERROR_MORE_DATA and is ignored whole.
  std::uint8_t data[kSettingsRecordSize] = {};
  DWORD length = kSettingsRecordSize;
  if (RegQueryValueExA(key.Get(), kSettingsValueName, nullptr, nullptr, data, &length) != ERROR_SUCCESS)
    return std::nullopt;
  return SettingsFromValue(data, length);
}

bool WriteSettingsRecord(const SettingsRecord& record) {
  win32::RegistryKey key;
  if (key.Create(HKEY_CURRENT_USER, kSettingsKeyPath, KEY_SET_VALUE) != ERROR_SUCCESS) return false;
  return RegSetValueExA(key.Get(), kSettingsValueName, 0, REG_NONE, record.data(),
                        static_cast<DWORD>(record.size())) == ERROR_SUCCESS;
}

}  // namespace mirrowen
