#pragma once
// Runs mirrowenctl.exe with its standard output and error on pipes, as a script would.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

// The mirrowenctl under test: MIRROWENCTL_EXE when set (a Windows path, or a Linux one that
// Wine sees under Z:), else mirrowenctl.exe beside this program.
std::wstring CtlExe();

// How mirrowenctl starts: on a console of its own, which Ctrl+C and closing reach without us;
// with the send-refusal probe (SendRefusalProbe.h) loaded before its first instruction, so that
// its sends to the player fail as they do towards an elevated player.
struct CtlStart {
  bool ownConsole = false;
  bool refusingSends = false;
};

struct CtlResult {
  std::optional<DWORD> exit;  // nullopt when it did not end in time (it was then ended)
  std::string out, err;       // the bytes written
};

// Runs "mirrowenctl args" to its end, at most timeoutMs (scaled).
CtlResult RunCtl(const std::wstring& args, DWORD timeoutMs = 10000, const CtlStart& how = {});

// A mirrowenctl left running (a follow), its output read as it comes.
class CtlProcess {
 public:
  explicit CtlProcess(const std::wstring& args, const CtlStart& how = {});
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
  // Everything written to the standard error so far.
  const std::string& Err();
  // Ctrl+C on its own console (CtlStart::ownConsole).
  bool CtrlC();
  // Its top-level windows (the system's own, such as an input method's, among them).
  std::vector<HWND> TopWindows() const;

 private:
  void Drain();
  HANDLE process_ = nullptr;
  HANDLE out_ = nullptr;
  HANDLE err_ = nullptr;
  DWORD pid_ = 0;
  std::string text_, errText_;
};

// A file's bytes; nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::wstring& path);

}  // namespace e2e
