#pragma once
// The system DPI of the Wine prefix, for programs started from now on.
#include <windows.h>

#include <optional>

namespace e2e {

// Sets the system DPI that Wine gives to processes started from now on, and puts the earlier
// setting back when it goes, whatever the test did meanwhile.
class LogPixelsGuard {
 public:
  explicit LogPixelsGuard(DWORD dpi) {
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_,
                        nullptr) != ERROR_SUCCESS) {
      key_ = nullptr;
      return;
    }
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegQueryValueExA(key_, kValue, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
        type == REG_DWORD) {
      previous_ = value;
    }
    set_ = RegSetValueExA(key_, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi) ==
           ERROR_SUCCESS;
  }
  LogPixelsGuard(const LogPixelsGuard&) = delete;
  LogPixelsGuard& operator=(const LogPixelsGuard&) = delete;
  ~LogPixelsGuard() {
    if (!key_) return;
    if (previous_) {
      RegSetValueExA(key_, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*previous_), sizeof *previous_);
    } else {
      RegDeleteValueA(key_, kValue);
    }
    RegCloseKey(key_);
  }

  bool Set() const { return set_; }

 private:
  static constexpr const char* kKey = "Control Panel\\Desktop";
  static constexpr const char* kValue = "LogPixels";
  HKEY key_ = nullptr;
  std::optional<DWORD> previous_;
  bool set_ = false;
};

// Measures in real pixels: a DPI-unaware test would see another program's windows scaled to 96 DPI.
inline void MeasureInRealPixels() {
  using SetContext = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);
  if (auto set = reinterpret_cast<SetContext>(
          reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "SetThreadDpiAwarenessContext")))) {
    set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
  }
}

}  // namespace e2e
