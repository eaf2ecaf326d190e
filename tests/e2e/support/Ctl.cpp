#include "support/Ctl.h"

#include <vector>

#include "testkit/Process.h"
#include "testkit/Wait.h"

namespace e2e {
namespace {

std::wstring Widen(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                         static_cast<int>(wide.size()));
  wide.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return wide;
}

// Reads what the pipe holds now, without waiting.
void ReadAvailable(HANDLE pipe, std::string& into) {
  DWORD available = 0;
  while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
    std::vector<char> buffer(available);
    DWORD read = 0;
    if (!ReadFile(pipe, buffer.data(), available, &read, nullptr) || read == 0) return;
    into.append(buffer.data(), read);
  }
}

struct Launch {
  HANDLE process = nullptr;
  DWORD pid = 0;
  HANDLE out = nullptr, err = nullptr;  // our read ends
};

// Loads the probe into the process before its first instruction runs: the loader has then bound
// the exe's imports, which the probe redirects.
bool LoadProbe(HANDLE process) {
  const std::wstring dll = Widen(testkit::ExePath("e2e_send_refusal_probe.dll"));
  const SIZE_T size = (dll.size() + 1) * sizeof(wchar_t);
  void* remote = VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
  if (!remote || !WriteProcessMemory(process, remote, dll.c_str(), size, nullptr)) return false;
  const auto load = reinterpret_cast<LPTHREAD_START_ROUTINE>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "LoadLibraryW")));
  const HANDLE thread = CreateRemoteThread(process, nullptr, 0, load, remote, 0, nullptr);
  if (!thread) return false;
  const bool loaded = WaitForSingleObject(thread, testkit::Scaled(10000)) == WAIT_OBJECT_0;
  DWORD module = 0;
  GetExitCodeThread(thread, &module);
  CloseHandle(thread);
  return loaded && module != 0;
}

Launch Start(const std::wstring& args, bool withErr, const CtlStart& how) {
  Launch started;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE outWrite = nullptr, errWrite = nullptr;
  CreatePipe(&started.out, &outWrite, &inherit, 1 << 20);
  SetHandleInformation(started.out, HANDLE_FLAG_INHERIT, 0);
  if (withErr) {
    CreatePipe(&started.err, &errWrite, &inherit, 1 << 16);
    SetHandleInformation(started.err, HANDLE_FLAG_INHERIT, 0);
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = outWrite;
  startup.hStdError = withErr ? errWrite : outWrite;
  std::wstring commandLine = L"\"" + CtlExe() + L"\" " + args;
  PROCESS_INFORMATION info{};
  const DWORD flags = (how.ownConsole ? CREATE_NEW_CONSOLE : CREATE_NO_WINDOW) | CREATE_SUSPENDED;
  if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, flags, nullptr, nullptr, &startup, &info)) {
    if (how.refusingSends && !LoadProbe(info.hProcess)) {
      TerminateProcess(info.hProcess, 98);
    } else {
      ResumeThread(info.hThread);
    }
    CloseHandle(info.hThread);
    started.process = info.hProcess;
    started.pid = info.dwProcessId;
  }
  CloseHandle(outWrite);
  if (errWrite) CloseHandle(errWrite);
  return started;
}

}  // namespace

std::wstring CtlExe() {
  wchar_t value[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"MIRROWENCTL_EXE", value, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return Widen(testkit::ExePath("mirrowenctl.exe"));
  std::wstring path(value, length);
  if (path[0] == L'/') {
    for (wchar_t& c : path)
      if (c == L'/') c = L'\\';
    path = L"Z:" + path;
  }
  return path;
}

CtlResult RunCtl(const std::wstring& args, DWORD timeoutMs, const CtlStart& how) {
  CtlResult result;
  Launch started = Start(args, true, how);
  if (!started.process) return result;
  const ULONGLONG deadline = GetTickCount64() + testkit::Scaled(timeoutMs);
  for (;;) {
    ReadAvailable(started.out, result.out);
    ReadAvailable(started.err, result.err);
    if (WaitForSingleObject(started.process, 10) == WAIT_OBJECT_0) break;
    if (GetTickCount64() >= deadline) {
      TerminateProcess(started.process, 99);
      WaitForSingleObject(started.process, 5000);
      break;
    }
  }
  ReadAvailable(started.out, result.out);
  ReadAvailable(started.err, result.err);
  DWORD code = 0;
  if (GetExitCodeProcess(started.process, &code) && GetTickCount64() < deadline) result.exit = code;
  CloseHandle(started.process);
  CloseHandle(started.out);
  CloseHandle(started.err);
  return result;
}

CtlProcess::CtlProcess(const std::wstring& args, const CtlStart& how) {
  const Launch started = Start(args, true, how);
  process_ = started.process;
  pid_ = started.pid;
  out_ = started.out;
  err_ = started.err;
}

CtlProcess::~CtlProcess() {
  if (process_) {
    TerminateProcess(process_, 99);
    WaitForSingleObject(process_, 5000);
    CloseHandle(process_);
  }
  if (out_) CloseHandle(out_);
  if (err_) CloseHandle(err_);
}

void CtlProcess::Drain() {
  if (out_) ReadAvailable(out_, text_);
  if (err_) ReadAvailable(err_, errText_);
}

const std::string& CtlProcess::Err() {
  Drain();
  return errText_;
}

namespace {

// Runs what on the console of process pid, ours left for that while; Ctrl+C is not for us.
template <class Action>
bool OnConsoleOf(DWORD pid, Action what) {
  FreeConsole();
  if (!AttachConsole(pid)) {
    AttachConsole(ATTACH_PARENT_PROCESS);
    return false;
  }
  SetConsoleCtrlHandler(nullptr, TRUE);
  const bool done = what();
  FreeConsole();
  SetConsoleCtrlHandler(nullptr, FALSE);
  AttachConsole(ATTACH_PARENT_PROCESS);
  return done;
}

}  // namespace

bool CtlProcess::CtrlC() {
  return OnConsoleOf(pid_, [] { return GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) != 0; });
}

std::vector<HWND> CtlProcess::TopWindows() const {
  struct Search {
    DWORD pid;
    std::vector<HWND> found;
  } search{pid_, {}};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s->pid) s->found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

const std::string& CtlProcess::Out() {
  Drain();
  return text_;
}

bool CtlProcess::WaitForOut(std::size_t size, DWORD timeoutMs) {
  return testkit::WaitUntil([&] { return Out().size() >= size; }, timeoutMs);
}

void CtlProcess::CloseReader() {
  Drain();
  if (out_) CloseHandle(out_);
  out_ = nullptr;
}

std::optional<DWORD> CtlProcess::WaitExit(DWORD timeoutMs) {
  if (!process_ || WaitForSingleObject(process_, testkit::Scaled(timeoutMs)) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  return code;
}

std::optional<std::string> ReadWholeFile(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string text;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
  CloseHandle(file);
  return text;
}

}  // namespace e2e
