#include "support/Harness.h"

#include <cstdlib>
#include <utility>

namespace e2e {

std::string ExeDir() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string full(path, length);
  return full.substr(0, full.find_last_of("\\/") + 1);
}

std::string ExePath(const char* fileName) { return ExeDir() + fileName; }

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : process_(std::exchange(other.process_, nullptr)), pid_(std::exchange(other.pid_, 0)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    Kill();
    process_ = std::exchange(other.process_, nullptr);
    pid_ = std::exchange(other.pid_, 0);
  }
  return *this;
}

ChildProcess::~ChildProcess() { Kill(); }

ChildProcess ChildProcess::Start(const std::string& exe, const std::string& args) {
  ChildProcess child;
  std::string commandLine = "\"" + exe + "\"";
  if (!args.empty()) commandLine += " " + args;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &info)) {
    CloseHandle(info.hThread);
    child.process_ = info.hProcess;
    child.pid_ = info.dwProcessId;
  }
  return child;
}

bool ChildProcess::Running() const {
  return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> ChildProcess::WaitExit(DWORD timeoutMs) {
  if (process_ == nullptr || WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  return code;
}

void ChildProcess::Kill() {
  if (process_ == nullptr) return;
  if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, 5000);
  }
  CloseHandle(process_);
  process_ = nullptr;
  pid_ = 0;
}

namespace {

struct TopSearch {
  const char* className;
  DWORD pid;
  HWND found;
};

BOOL CALLBACK FindTopProc(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<TopSearch*>(param);
  char name[256];
  if (GetClassNameA(window, name, sizeof name) && lstrcmpA(name, search->className) == 0) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (search->pid == 0 || owner == search->pid) {
      search->found = window;
      return FALSE;
    }
  }
  return TRUE;
}

struct ChildSearch {
  const char* className;
  std::vector<HWND> found;
};

BOOL CALLBACK FindChildProc(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<ChildSearch*>(param);
  char name[256];
  if (GetClassNameA(window, name, sizeof name) && lstrcmpiA(name, search->className) == 0) {
    search->found.push_back(window);
  }
  return TRUE;
}

void SendKey(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  switch (key) {  // keys that sit outside the main block need the extended flag
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT:
    case VK_HOME: case VK_END: case VK_INSERT: case VK_DELETE: case VK_DIVIDE: case VK_NUMLOCK:
      input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
      break;
    default:
      break;
  }
  SendInput(1, &input, sizeof input);
}

}  // namespace

HWND FindTopWindow(const char* className, DWORD pid) {
  TopSearch search{className, pid, nullptr};
  EnumWindows(FindTopProc, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> FindChildren(HWND parent, const char* className) {
  ChildSearch search{className, {}};
  EnumChildWindows(parent, FindChildProc, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND ChildAt(HWND parent, const char* className, int left, int top) {
  for (HWND child : FindChildren(parent, className)) {
    RECT rect{};
    GetWindowRect(child, &rect);
    POINT corner{rect.left, rect.top};
    ScreenToClient(parent, &corner);
    if (std::abs(corner.x - left) <= 1 && std::abs(corner.y - top) <= 1) return child;
  }
  return nullptr;
}

HWND FindChild(HWND parent, const char* className, const char* text) {
  for (HWND child : FindChildren(parent, className)) {
    if (WindowText(child) == text) return child;
  }
  return nullptr;
}

std::string WindowText(HWND window) {
  return WindowTextTimeout(window).value_or(std::string());
}

std::optional<std::string> WindowTextTimeout(HWND window, UINT timeoutMs) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &length)) {
    return std::nullopt;
  }
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG, timeoutMs, &copied)) {
    return std::nullopt;
  }
  text.resize(copied);
  return text;
}

void SendKeyDown(WORD key) { SendKey(key, false); }
void SendKeyUp(WORD key) { SendKey(key, true); }

void SendChord(std::initializer_list<WORD> keys) {
  for (WORD key : keys) SendKeyDown(key);
  for (auto it = keys.end(); it != keys.begin();) SendKeyUp(*--it);
}

void DeleteSettings() {
  RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsKey);
  RegDeleteKeyA(HKEY_CURRENT_USER, kSettingsKey);
}

std::optional<RegistryValue> ReadSettings() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  RegistryValue value;
  DWORD size = 0;
  LONG status = RegQueryValueExA(key, kSettingsValue, nullptr, &value.type, nullptr, &size);
  if (status == ERROR_SUCCESS) {
    value.data.resize(size);
    status = RegQueryValueExA(key, kSettingsValue, nullptr, &value.type, value.data.data(), &size);
    value.data.resize(size);
  }
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return value;
}

bool WriteSettings(const std::vector<std::uint8_t>& data, DWORD type) {
  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const LONG status = RegSetValueExA(key, kSettingsValue, 0, type, data.data(), static_cast<DWORD>(data.size()));
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

}  // namespace e2e
