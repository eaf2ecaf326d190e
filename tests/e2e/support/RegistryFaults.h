#pragma once
// Staging bad settings data and unwritable keys under HKCU\Software\Tessaloc, each undone by a
// guard's destructor so that a failing test leaves the next one a clean key.
#include <windows.h>
#include <sddl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/Harness.h"

namespace e2e {

inline constexpr const char* kSettingsParentKey = "Software\\Tessaloc";

// Writes a value that the ANSI query reads back as exactly data (13 bytes of a string type must
// not become 14), and checks that it does.
inline bool StageSettingsValue(const std::vector<std::uint8_t>& data, DWORD type) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const bool written = WriteValueExactly(key, kSettingsValue, type, data);
  RegCloseKey(key);
  if (!written) return false;
  const std::optional<RegistryValue> back = ReadSettings();
  return back && back->type == type && back->data == data;
}

// Replaces the DACL of the settings key by one given in SDDL for as long as the guard lives,
// then puts the key's own security back through a handle opened before the change.
class SettingsKeyDacl {
 public:
  explicit SettingsKeyDacl(const char* sddl) {
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, READ_CONTROL | WRITE_DAC, &key_) != ERROR_SUCCESS) {
      key_ = nullptr;
      return;
    }
    DWORD size = 0;
    RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, nullptr, &size);
    original_.resize(size);
    if (size == 0 || RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, original_.data(), &size) != ERROR_SUCCESS)
      return;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &descriptor, nullptr)) return;
    applied_ = RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
    LocalFree(descriptor);
  }
  SettingsKeyDacl(const SettingsKeyDacl&) = delete;
  SettingsKeyDacl& operator=(const SettingsKeyDacl&) = delete;
  ~SettingsKeyDacl() { Restore(); }

  bool Applied() const { return applied_; }
  void Restore() {
    if (applied_) RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, original_.data());
    applied_ = false;
    if (key_) RegCloseKey(key_);
    key_ = nullptr;
  }

 private:
  HKEY key_ = nullptr;
  std::vector<std::uint8_t> original_;
  bool applied_ = false;
};

// Software\Tessaloc made into something the program cannot create its key under; the guard
// removes it whole, a link as the link itself.
class StagedSettingsParent {
 public:
  // The first missing key of the link's target, under HKEY_USERS.
  static constexpr const char* kLinkTargetRoot = "Tessaloc Nowhere";

  StagedSettingsParent() { Remove(); }
  StagedSettingsParent(const StagedSettingsParent&) = delete;
  StagedSettingsParent& operator=(const StagedSettingsParent&) = delete;
  ~StagedSettingsParent() { Remove(); }

  // A volatile key: a key that outlives the session cannot be created under it.
  bool MakeVolatile() {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsParentKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
      return false;
    RegCloseKey(key);
    return true;
  }

  // A symbolic link to a key whose parent does not exist either (a missing target with a
  // present parent would be created through the link).
  bool MakeDanglingLink() {
    HKEY link = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsParentKey, 0, nullptr, REG_OPTION_CREATE_LINK | REG_OPTION_VOLATILE,
                        KEY_ALL_ACCESS | KEY_CREATE_LINK, nullptr, &link, nullptr) != ERROR_SUCCESS)
      return false;
    static const wchar_t kTarget[] = L"\\Registry\\User\\Tessaloc Nowhere\\Quillmere Parent";
    const LONG status = RegSetValueExW(link, L"SymbolicLinkValue", 0, REG_LINK, reinterpret_cast<const BYTE*>(kTarget),
                                       static_cast<DWORD>(sizeof kTarget - sizeof(wchar_t)));
    RegCloseKey(link);
    return status == ERROR_SUCCESS;
  }

  static bool Exists(const char* path, HKEY root = HKEY_CURRENT_USER) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }

 private:
  static void Remove() {
    HKEY link = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsParentKey, REG_OPTION_OPEN_LINK, KEY_ALL_ACCESS, &link) ==
        ERROR_SUCCESS) {
      DWORD type = 0;
      const bool isLink = RegQueryValueExW(link, L"SymbolicLinkValue", nullptr, &type, nullptr, nullptr) ==
                              ERROR_SUCCESS &&
                          type == REG_LINK;
      if (isLink) RegDeleteKeyW(link, L"");
      RegCloseKey(link);
    }
    RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsParentKey);
    RegDeleteKeyA(HKEY_CURRENT_USER, kSettingsParentKey);
    RegDeleteTreeA(HKEY_USERS, kLinkTargetRoot);
    RegDeleteKeyA(HKEY_USERS, kLinkTargetRoot);
  }
};

}  // namespace e2e
