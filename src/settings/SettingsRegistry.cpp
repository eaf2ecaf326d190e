#include "settings/SettingsRegistry.h"

#include <windows.h>

namespace mirrowen {

std::optional<SettingsRecord> ReadSettingsRecord() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKeyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // The type is not asked for: a value of the right size counts whatever its type. A longer
  // value fails with ERROR_MORE_DATA and is ignored whole.
  std::uint8_t data[kSettingsRecordSize] = {};
  DWORD length = kSettingsRecordSize;
  const LONG status = RegQueryValueExA(key, kSettingsValueName, nullptr, nullptr, data, &length);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return SettingsFromValue(data, length);
}

void WriteSettingsRecord(const SettingsRecord& record) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                      nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  RegSetValueExA(key, kSettingsValueName, 0, REG_NONE, record.data(), static_cast<DWORD>(record.size()));
  RegCloseKey(key);
}

}  // namespace mirrowen
