/*
 * Moves the record and the options between memory and two values under one per-user key. Each call
 * opens the key for itself, asking only for the right to query or to set. Reads hand the raw bytes
 * to SettingsFromValue or OptionsFromValue, which decide whether they count.
 */
#include "settings/SettingsRegistry.h"

#include <windows.h>

#include "win32/RegistryKey.h"

namespace mirrowen {

namespace {

// Only a missing key or value means a first start; other errors, such as a refused access, must
// not pass for one.
StoredRecord FailedRead(LONG error) {
  return error == ERROR_FILE_NOT_FOUND ? StoredRecord::Absent : StoredRecord::Unusable;
}

}  // namespace

std::optional<SettingsRecord> ReadSettingsRecord(StoredRecord* found) {
  StoredRecord ignored = StoredRecord::Unusable;
  // With no pointer from the caller the state goes to a local, so the exits below need no null
  // test.
  StoredRecord& state = found ? *found : ignored;
  win32::RegistryKey key;
  if (const LONG opened = key.Open(HKEY_CURRENT_USER, kSettingsKeyPath, KEY_QUERY_VALUE); opened != ERROR_SUCCESS) {
    state = FailedRead(opened);
    return std::nullopt;
  }
  // The type is not asked for: a value of the right size counts whatever its type. A longer
  // value fails with ERROR_MORE_DATA and is ignored whole.
  std::uint8_t data[kSettingsRecordSize] = {};
  DWORD length = kSettingsRecordSize;
  if (const LONG queried = RegQueryValueExA(key.Get(), kSettingsValueName, nullptr, nullptr, data, &length);
      queried != ERROR_SUCCESS) {
    state = FailedRead(queried);
    return std::nullopt;
  }
  // length now holds the value's real size: a 10-byte value is read without error but ends up
  // Unusable here.
  std::optional<SettingsRecord> record = SettingsFromValue(data, length);
  state = record ? StoredRecord::Present : StoredRecord::Unusable;
  return record;
}

StoredOptions ReadStoredOptions() {
  win32::RegistryKey key;
  if (key.Open(HKEY_CURRENT_USER, kSettingsKeyPath, KEY_QUERY_VALUE) != ERROR_SUCCESS) return {};
  std::uint8_t data[4] = {};
  DWORD length = sizeof data;
  DWORD type = REG_NONE;
  if (RegQueryValueExA(key.Get(), kOptionsValueName, nullptr, &type, data, &length) != ERROR_SUCCESS) return {};
  // Here the type counts: four bytes stored as REG_BINARY give every option off.
  return OptionsFromValue(type == REG_DWORD, data, length);
}

bool WriteStoredOptions(const StoredOptions& options) {
  win32::RegistryKey key;
  if (key.Create(HKEY_CURRENT_USER, kSettingsKeyPath, KEY_SET_VALUE) != ERROR_SUCCESS) return false;
  const DWORD value = OptionsValue(options);
  // The DWORD's bytes lie in memory lowest first, the order OptionsFromValue puts them together
  // in.
  return RegSetValueExA(key.Get(), kOptionsValueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                        sizeof value) == ERROR_SUCCESS;
}

bool WriteSettingsRecord(const SettingsRecord& record) {
  win32::RegistryKey key;
  if (key.Create(HKEY_CURRENT_USER, kSettingsKeyPath, KEY_SET_VALUE) != ERROR_SUCCESS) return false;
  return RegSetValueExA(key.Get(), kSettingsValueName, 0, REG_NONE, record.data(),
                        static_cast<DWORD>(record.size())) == ERROR_SUCCESS;
}

}  // namespace mirrowen
