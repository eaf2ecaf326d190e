#pragma once
// Tools for end-to-end tests: processes, bounded waits, windows, input and the settings key.
#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// The folder of the running test program; every Windows program of the build sits there.
std::string ExeDir();
std::string ExePath(const char* fileName);

// A process this test started. The destructor ends it if it still runs, so a failing test
// never leaves one behind.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ~ChildProcess();

  // Starts the program with the command line "exe args"; Started() tells whether it worked.
  static ChildProcess Start(const std::string& exe, const std::string& args = "");

  bool Started() const { return process_ != nullptr; }
  DWORD Pid() const { return pid_; }
  HANDLE Handle() const { return process_; }
  bool Running() const;
  // Waits at most timeoutMs for the process to end; gives its exit code when it did.
  std::optional<DWORD> WaitExit(DWORD timeoutMs);
  void Kill();

 private:
  HANDLE process_ = nullptr;
  DWORD pid_ = 0;
};

// Polls condition every stepMs until it holds or timeoutMs passed; true when it held.
template <class Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs = 5000, DWORD stepMs = 10) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() >= deadline) return condition();
    Sleep(stepMs);
  }
}

// The first top-level window of the class owned by the process (any process when pid is 0).
HWND FindTopWindow(const char* className, DWORD pid = 0);
// A descendant window of the class whose text equals text, or 0.
HWND FindChild(HWND parent, const char* className, const char* text);
// All descendant windows of the class, in Z order (creation order for siblings).
std::vector<HWND> FindChildren(HWND parent, const char* className);
// The child of the class whose top-left corner lies at (left, top) of parent's client area,
// give or take a pixel, or 0.
HWND ChildAt(HWND parent, const char* className, int left, int top);
std::string WindowText(HWND window);
// Sends WM_GETTEXT with a time-out, so a stuck target cannot hang the test.
std::optional<std::string> WindowTextTimeout(HWND window, UINT timeoutMs = 1000);

// Real keyboard input: presses the keys in order, then releases them in reverse order.
void SendChord(std::initializer_list<WORD> keys);
void SendKeyDown(WORD key);
void SendKeyUp(WORD key);

// Mirrowen's settings value, HKCU\Software\Tessaloc\Quillmere "IniData".
inline constexpr const char* kSettingsKey = "Software\\Tessaloc\\Quillmere";
inline constexpr const char* kSettingsValue = "IniData";
struct RegistryValue {
  DWORD type = 0;
  std::vector<std::uint8_t> data;
};
void DeleteSettings();  // removes the whole key, so the next start is a first run
std::optional<RegistryValue> ReadSettings();
bool WriteSettings(const std::vector<std::uint8_t>& data, DWORD type = REG_NONE);

}  // namespace e2e
