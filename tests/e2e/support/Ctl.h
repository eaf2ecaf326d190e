#pragma once
// Runs mirrowenctl.exe with its standard output and error on pipes, as a script would.
#include <windows.h>

#include <optional>
#include <string>

namespace e2e {

// The mirrowenctl under test: MIRROWENCTL_EXE when set (a Windows path, or a Linux one that
// Wine sees under Z:), else mirrowenctl.exe beside this program.
std::wstring CtlExe();

struct CtlResult {
  std::optional<DWORD> exit;  // nullopt when it did not end in time (it was then ended)
  std::string out, err;       // the bytes written
};

// Runs "mirrowenctl args" to its end, at most timeoutMs (scaled).
CtlResult RunCtl(const std::wstring& args, DWORD timeoutMs = 10000);

// A mirrowenctl left running (a follow), its output read as it comes.
class CtlProcess {
 public:
  explicit CtlProcess(const std::wstring& args);
  CtlProcess(const CtlProcess&) = delete;
  CtlProcess& operator=(const CtlProcess&) = delete;
  ~CtlProcess();

  bool Started() const { return process_ != nullptr; }
  DWORD Pid() const { return pid_; }
  // Everything written to the standard output so far.
  const std::string& Out();
  // Waits at most timeoutMs (scaled) for the output to reach size bytes.
  bool WaitForOut(std::size_t size, DWORD timeoutMs = 5000);
  // Closes our end of the output pipe: the next write finds no reader.
  void CloseReader();
  std::optional<DWORD> WaitExit(DWORD timeoutMs);

 private:
  void Drain();
  HANDLE process_ = nullptr;
  HANDLE out_ = nullptr;
  DWORD pid_ = 0;
  std::string text_;
};

// A file's bytes; nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::wstring& path);

}  // namespace e2e
