#pragma once
// An open registry key, closed when it goes out of scope.
#include <windows.h>

#include <utility>

namespace win32 {

class RegistryKey {
 public:
  RegistryKey() = default;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  RegistryKey(RegistryKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
  ~RegistryKey() { Close(); }

  // RegOpenKeyExA with exactly the access asked for; the system's status. The key is held only
  // once opened: what a failed call leaves in its out parameter is never closed.
  LONG Open(HKEY parent, const char* path, REGSAM access) {
    Close();
    HKEY key = nullptr;
    const LONG status = RegOpenKeyExA(parent, path, 0, access, &key);
    if (status == ERROR_SUCCESS) key_ = key;
    return status;
  }
  // RegCreateKeyExA of a non-volatile key, or the existing one, with exactly that access.
  LONG Create(HKEY parent, const char* path, REGSAM access) {
    Close();
    HKEY key = nullptr;
    const LONG status =
        RegCreateKeyExA(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) key_ = key;
    return status;
  }
  HKEY Get() const { return key_; }
  void Close() {
    if (key_) RegCloseKey(std::exchange(key_, nullptr));
  }

 private:
  HKEY key_ = nullptr;
};

}  // namespace win32
