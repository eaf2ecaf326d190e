// The benchmark driver: starts Mirrowen, its floor programs and the stand-in player, measures
// one thing per call and prints one JSON line with every sample it took. scripts/bench runs it
// under Wine and turns the samples into medians.
//
//   bench-driver poll     --runs N --seconds S [--fixed-clock] [--floor-window]
//                                                CPU per second while polling; memory
//   bench-driver latency  --runs N --presses P   hot key to the player's receipt of the command
//   bench-driver startup  --runs N               start until ready
//   bench-driver memory   --seconds S            resident memory over a long run
//   bench-driver redraws  --seconds S            label text sets during a steady display
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BenchShared.h"
#include "demo-player/ScriptProtocol.h"
#include "player/PlayerProtocol.h"

namespace {

// ---- small tools ----

std::string ExeDir() {
  std::string path(MAX_PATH, '\0');
  const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
  path.resize(length);
  return path.substr(0, path.find_last_of("\\/") + 1);
}

std::int64_t Qpc() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

double QpcMs(std::int64_t ticks) {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  return static_cast<double>(ticks) * 1000.0 / frequency;
}

template <class Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs, DWORD stepMs = 5) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() >= deadline) return condition();
    Sleep(stepMs);
  }
}

std::string ReadFileText(const std::string& path) {
  std::string text;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
    std::fclose(file);
  }
  return text;
}

bool EndsWithNoCase(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && lstrcmpiA(text.c_str() + text.size() - tail.size(), tail.c_str()) == 0;
}

std::string FindProcDir(const std::string& exe) {
  char prefix[1024] = {};
  GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix);
  const std::string ourPrefix = std::string("WINEPREFIX=") + prefix;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA("Z:\\proc\\*", &found);
  if (search == INVALID_HANDLE_VALUE) return {};
  std::string match;
  do {
    if (found.cFileName[0] < '0' || found.cFileName[0] > '9') continue;
    const std::string dir = std::string("Z:\\proc\\") + found.cFileName + "\\";
    const std::string commandLine = ReadFileText(dir + "cmdline");
    const std::string program = commandLine.substr(0, commandLine.find('\0'));
    if (!EndsWithNoCase(program, "\\" + exe)) continue;
    const std::string environment = ReadFileText(dir + "environ");
    if (prefix[0] != '\0' && environment.find(ourPrefix + '\0') == std::string::npos) continue;
    match = dir;
  } while (match.empty() && FindNextFileA(search, &found));
  FindClose(search);
  return match;
}

class Process {
 public:
  Process() = default;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process() { Kill(); }

  bool Start(const std::string& exe, const std::string& args = "") {
    Kill();
    std::string commandLine = "\"" + ExeDir() + exe + "\"" + (args.empty() ? "" : " " + args);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info)) {
      return false;
    }
    CloseHandle(info.hThread);
    exe_ = exe;
    procDir_.clear();
    handle_ = info.hProcess;
    pid_ = info.dwProcessId;
    return true;
  }
  void Kill() {
    if (handle_ == nullptr) return;
    TerminateProcess(handle_, 1);
    WaitForSingleObject(handle_, 5000);
    CloseHandle(handle_);
    handle_ = nullptr;
    pid_ = 0;
  }
  bool Running() const { return handle_ != nullptr && WaitForSingleObject(handle_, 0) == WAIT_TIMEOUT; }
  HANDLE Handle() const { return handle_; }
  DWORD Pid() const { return pid_; }

  // CPU time in milliseconds, all threads, from Linux: Wine's GetProcessTimes gives 0 for
  // another process.
  double CpuMs() {
    const std::string tasks = ProcDir() + "task\\";
    if (tasks.size() <= 5) return -1;
    double ns = 0;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((tasks + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return -1;
    do {
      if (found.cFileName[0] == '.') continue;
      // The first field of schedstat: nanoseconds on a CPU.
      ns += std::atof(ReadFileText(tasks + found.cFileName + "\\schedstat").c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return ns / 1e6;
  }
  // Resident KiB per mapped file (anonymous memory under ""), from Linux.
  std::map<std::string, double> ResidentByMapping() {
    std::map<std::string, double> byMapping;
    const std::string smaps = ReadFileText(ProcDir() + "smaps");
    std::string name;
    std::size_t start = 0;
    while (start < smaps.size()) {
      std::size_t end = smaps.find('\n', start);
      if (end == std::string::npos) end = smaps.size();
      const std::string line = smaps.substr(start, end - start);
      start = end + 1;
      if (line.rfind("Rss:", 0) == 0) {
        byMapping[name] += std::atof(line.c_str() + 4);
      } else if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 17) {
        // "start-end perms offset dev inode   path": the path is the sixth field, if any.
        std::size_t field = 0, at = 0;
        while (field < 5 && (at = line.find_first_not_of(' ', line.find(' ', at))) != std::string::npos) ++field;
        name = field == 5 ? line.substr(at) : "";
        if (name.size() > 1 && name[0] != '[') name = name.substr(name.find_last_of('/') + 1);
      }
    }
    return byMapping;
  }
  // VmRSS from Linux, in KiB.
  double ResidentKiB() {
    const std::string status = ReadFileText(ProcDir() + "status");
    const std::size_t at = status.find("VmRSS:");
    return at == std::string::npos ? -1 : std::atof(status.c_str() + at + 6);
  }

 private:
  // Z:\\proc\\<Linux pid>\\ of this process, found once: the Wine process in our prefix whose
  // command line names our program.
  std::string ProcDir() {
    if (procDir_.empty() && handle_ != nullptr) procDir_ = FindProcDir(exe_);
    return procDir_;
  }

  HANDLE handle_ = nullptr;
  DWORD pid_ = 0;
  std::string exe_;
  std::string procDir_;
};

HWND FindTopWindow(const char* className, DWORD pid) {
  HWND window = nullptr;
  while ((window = FindWindowExA(nullptr, window, className, nullptr)) != nullptr) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == pid) return window;
  }
  return nullptr;
}

BOOL CALLBACK CountIcons(HWND window, LPARAM param) {
  char name[64];
  if (GetClassNameA(window, name, sizeof name) && lstrcmpA(name, "__winex11_tray_icon") == 0) {
    ++*reinterpret_cast<int*>(param);
  }
  return TRUE;
}

// Icon windows in Wine's standalone tray (or docked ones, which are top-level windows).
int TrayIconCount() {
  int count = 0;
  HWND tray = nullptr;
  while ((tray = FindWindowExA(nullptr, tray, "__winex11_standalone_tray", nullptr)) != nullptr) {
    EnumChildWindows(tray, CountIcons, reinterpret_cast<LPARAM>(&count));
  }
  HWND icon = nullptr;
  while ((icon = FindWindowExA(nullptr, icon, "__winex11_tray_icon", nullptr)) != nullptr) ++count;
  return count;
}

// True when another window already holds the benchmark's combination. A free combination is
// given back at once, so the program being started can still take it.
bool HotKeyTaken() {
  constexpr int kProbeId = 0x7F00;
  if (RegisterHotKey(nullptr, kProbeId, bench::kHotKeyModifiers, bench::kHotKeyKey)) {
    UnregisterHotKey(nullptr, kProbeId);
    return false;
  }
  return GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED;
}

// Slot 2 (Play) on Ctrl+Alt+P and only that slot switched on.
bool WriteSettings() {
  std::uint8_t record[14] = {};
  record[bench::kHotKeyId - 1] = static_cast<std::uint8_t>(bench::kHotKeyKey);
  record[8] = static_cast<std::uint8_t>(bench::kHotKeyModifiers);  // slot 2: the low nibble
  record[12] = 1u << (bench::kHotKeyId - 1);
  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Tessaloc\\Quillmere", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const bool written = RegSetValueExA(key, "IniData", 0, REG_NONE, record, sizeof record) == ERROR_SUCCESS;
  RegCloseKey(key);
  return written;
}

void SendKey(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

// ---- the player ----

class Player {
 public:
  ~Player() { Close(); }
  bool Start(const std::string& args) {
    Close();
    if (!process_.Start("demo-player.exe", args)) return false;
    if (!WaitUntil([&] { return (window_ = FindTopWindow(mirrowen::kPlayerWindowClass, process_.Pid())) != nullptr; },
                   10000)) {
      return false;
    }
    mapping_ = OpenFileMappingA(FILE_MAP_READ, FALSE, demoplayer::ScriptBlockName(process_.Pid()).c_str());
    if (mapping_ == nullptr) return false;
    block_ = static_cast<const demoplayer::ScriptBlock*>(
        MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, sizeof(demoplayer::ScriptBlock)));
    return block_ != nullptr && block_->magic == demoplayer::kScriptMagic;
  }
  void Close() {
    if (block_ != nullptr) UnmapViewOfFile(block_);
    if (mapping_ != nullptr) CloseHandle(mapping_);
    block_ = nullptr;
    mapping_ = nullptr;
    process_.Kill();
  }
  bool Request(const std::vector<std::uint8_t>& request) const {
    COPYDATASTRUCT copy{};
    copy.dwData = demoplayer::kScriptMagic;
    copy.cbData = static_cast<DWORD>(request.size());
    copy.lpData = const_cast<std::uint8_t*>(request.data());
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy), SMTO_NORMAL, 5000,
                               &result) &&
           static_cast<std::int32_t>(result) == demoplayer::kReplyOk;
  }
  bool Reset() const { return Request(demoplayer::EncodeRequest(demoplayer::kOpReset, {})); }
  bool SetText(const std::string& text) const {
    return Request(demoplayer::EncodeRequest(demoplayer::kOpSetText, {}, text));
  }
  std::uint32_t Commands() const { return demoplayer::LoadCount(block_->commandCount); }
  std::int64_t CommandQpc(std::uint32_t index) const { return block_->commands[index].qpc; }
  std::uint32_t Queries() const { return demoplayer::LoadCount(block_->queryCount); }
  std::uint32_t TextLengths() const { return demoplayer::LoadCount(block_->textLengthCount); }

 private:
  Process process_;
  HWND window_ = nullptr;
  HANDLE mapping_ = nullptr;
  const demoplayer::ScriptBlock* block_ = nullptr;
};

// ---- the programs measured ----

enum class Subject { kMirrowen, kFloor };

const char* SubjectName(Subject subject) { return subject == Subject::kMirrowen ? "mirrowen" : "floor"; }

// Ready, seen from outside: Mirrowen has added its tray icon and holds the combination; the
// minimal program has its window and holds the combination.
bool Ready(Subject subject, const Process& process, int iconsBefore) {
  if (subject == Subject::kMirrowen) {
    if (TrayIconCount() <= iconsBefore) return false;
  } else if (FindTopWindow(bench::kKeyFloorClass, process.Pid()) == nullptr) {
    return false;
  }
  return HotKeyTaken();
}

const char* KeyProgram(Subject subject) { return subject == Subject::kMirrowen ? "mirrowen.exe" : "bench-key-floor.exe"; }

// Starts the hot-key program of subject and waits for it to be ready; the start-up time in ms,
// or nullopt when it did not get ready in time (the probe can, rarely, take the combination
// at the moment the program tries to: that run is discarded and retried).
std::optional<double> StartReady(Subject subject, Process& process) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    // A killed program's icon may linger a moment: start from a quiet tray.
    WaitUntil([] { return TrayIconCount() == 0; }, 3000);
    WaitUntil([] { return !HotKeyTaken(); }, 3000);
    const int iconsBefore = TrayIconCount();
    const std::int64_t start = Qpc();
    if (!process.Start(KeyProgram(subject))) return std::nullopt;
    std::int64_t ready = 0;
    if (WaitUntil([&] { return Ready(subject, process, iconsBefore) && (ready = Qpc()) != 0; }, 10000, 1)) {
      return QpcMs(ready - start);
    }
    process.Kill();
  }
  return std::nullopt;
}

// ---- output ----

std::string Number(double value) {
  std::string text = std::to_string(value);
  return text;
}

std::string List(const std::vector<double>& values) {
  std::string text = "[";
  for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + Number(values[i]);
  return text + "]";
}

void Emit(const std::string& json) {
  std::fputs((json + "\n").c_str(), stdout);
  std::fflush(stdout);
}

void EmitError(const char* measure, const std::string& why) {
  Emit(std::string("{\"measure\":\"") + measure + "\",\"error\":\"" + why + "\"}");
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

Subject RunSubject(int run, int turn) {
  // Alternate which goes first, so a drift in the machine does not favour one side.
  return ((run + turn) % 2 == 0) ? Subject::kMirrowen : Subject::kFloor;
}

// ---- the measures ----

constexpr DWORD kWarmUpMs = 3000;

// CPU per second of Mirrowen and of the poll floor over the same window; resident memory of
// Mirrowen and of the minimal window program at the same age, with samples for growth.
// floorWindow: the poll floor's timer on a hidden window of its own, to show what owning a window
// costs a polling thread under Wine.
int MeasurePoll(int runs, int seconds, bool fixedClock, bool floorWindow) {
  std::vector<double> cpu[2], queries[2], rss[2], rssFirst, rssLast;
  std::map<std::string, double> mappings[2];
  double age = 0;
  for (int run = 0; run < runs; ++run) {
    Player player;
    if (!player.Start(fixedClock ? "--playing --fixed-clock" : "--playing"))
      return EmitError("poll", "player did not start"), 1;
    for (int turn = 0; turn < 2; ++turn) {
      const Subject subject = RunSubject(run, turn);
      const int side = static_cast<int>(subject);
      Process measured, minimal;
      if (subject == Subject::kMirrowen) {
        if (!StartReady(subject, measured)) return EmitError("poll", "mirrowen did not get ready"), 1;
      } else {
        if (!measured.Start("bench-poll-floor.exe", floorWindow ? "--window" : ""))
          return EmitError("poll", "poll floor did not start"), 1;
        // The memory floor sits idle beside it; it costs no CPU.
        if (!StartReady(Subject::kFloor, minimal)) return EmitError("poll", "key floor did not get ready"), 1;
      }
      const std::int64_t started = Qpc();
      Sleep(kWarmUpMs);
      const double cpu0 = measured.CpuMs();
      const std::uint32_t queries0 = player.Queries();
      const std::int64_t t0 = Qpc();
      std::vector<double> samples;
      for (int second = 0; second < seconds; ++second) {
        Sleep(1000);
        if (subject == Subject::kMirrowen) samples.push_back(measured.ResidentKiB());
      }
      const double wallS = QpcMs(Qpc() - t0) / 1000.0;
      cpu[side].push_back((measured.CpuMs() - cpu0) / wallS);
      queries[side].push_back(static_cast<double>(player.Queries() - queries0) / wallS);
      age = QpcMs(Qpc() - started) / 1000.0;
      Process& memoryOf = subject == Subject::kMirrowen ? measured : minimal;
      rss[side].push_back(memoryOf.ResidentKiB());
      mappings[side] = memoryOf.ResidentByMapping();
      if (!samples.empty()) {
        rssFirst.push_back(samples.front());
        rssLast.push_back(samples.back());
      }
      if (!measured.Running()) return EmitError("poll", std::string(SubjectName(subject)) + " ended early"), 1;
    }
  }
  Emit(std::string("{\"measure\":\"") + (floorWindow ? "poll_floor_window" : "poll") +
       "\",\"unit\":\"ms CPU per s\",\"runs\":" + std::to_string(runs) + ",\"seconds\":" + std::to_string(seconds) +
       ",\"mirrowen\":" + List(cpu[0]) + ",\"floor\":" + List(cpu[1]) + ",\"queries_per_s\":{\"mirrowen\":" +
       List(queries[0]) + ",\"floor\":" + List(queries[1]) + "}}");
  // The memory floor is the same either way; its figures come from the plain run.
  if (floorWindow) return 0;
  Emit("{\"measure\":\"memory\",\"unit\":\"KiB resident\",\"runs\":" + std::to_string(runs) +
       ",\"age_s\":" + Number(age) + ",\"mirrowen\":" + List(rss[0]) + ",\"floor\":" + List(rss[1]) +
       ",\"growth\":{\"from_s\":" + Number(kWarmUpMs / 1000.0 + 1) + ",\"first\":" + List(rssFirst) +
       ",\"last\":" + List(rssLast) + "}}");
  // Where the difference lies, from the last run: the mappings that differ by 64 KiB or more.
  std::string differences;
  for (const auto& [name, kib] : mappings[0]) {
    const double diff = kib - (mappings[1].count(name) ? mappings[1][name] : 0.0);
    if (diff >= 64 || diff <= -64) {
      differences += std::string(differences.empty() ? "" : ",") + "\"" + (name.empty() ? "(anonymous)" : name) +
                     "\":" + Number(diff);
    }
  }
  Emit("{\"measure\":\"memory_difference\",\"unit\":\"KiB resident, Mirrowen minus floor\",\"by_mapping\":{" +
       differences + "}}");
  return 0;
}

// From the SendInput that completes the chord to the player's QueryPerformanceCounter stamp on
// the WM_COMMAND it received.
int MeasureLatency(int runs, int presses) {
  std::vector<double> median[2], p99[2];
  std::vector<double> all[2];
  int missed[2] = {0, 0};
  for (int run = 0; run < runs; ++run) {
    Player player;
    if (!player.Start("--playing")) return EmitError("latency", "player did not start"), 1;
    for (int turn = 0; turn < 2; ++turn) {
      const Subject subject = RunSubject(run, turn);
      const int side = static_cast<int>(subject);
      Process measured;
      if (!StartReady(subject, measured)) return EmitError("latency", "program did not get ready"), 1;
      Sleep(1000);
      if (!player.Reset()) return EmitError("latency", "player reset failed"), 1;
      std::vector<double> latencies;
      for (int press = 0; press < presses; ++press) {
        const std::uint32_t before = player.Commands();
        if (before >= demoplayer::kCommandCapacity) {
          player.Reset();
          continue;
        }
        SendKey(VK_CONTROL, false);
        SendKey(VK_MENU, false);
        const std::int64_t t0 = Qpc();
        SendKey(static_cast<WORD>(bench::kHotKeyKey), false);
        const bool arrived = WaitUntil([&] { return player.Commands() > before; }, 1000, 0);
        SendKey(static_cast<WORD>(bench::kHotKeyKey), true);
        SendKey(VK_MENU, true);
        SendKey(VK_CONTROL, true);
        if (arrived) {
          latencies.push_back(QpcMs(player.CommandQpc(before) - t0));
        } else {
          ++missed[side];
        }
        // A varying gap, so presses fall at every phase of the 200 ms poll.
        Sleep(static_cast<DWORD>(5 + press * 7 % 23));
      }
      median[side].push_back(Percentile(latencies, 0.5));
      p99[side].push_back(Percentile(latencies, 0.99));
      all[side].insert(all[side].end(), latencies.begin(), latencies.end());
    }
  }
  Emit("{\"measure\":\"latency\",\"unit\":\"ms\",\"runs\":" + std::to_string(runs) + ",\"presses\":" +
       std::to_string(presses) + ",\"median\":{\"mirrowen\":" + List(median[0]) + ",\"floor\":" + List(median[1]) +
       "},\"p99\":{\"mirrowen\":" + List(p99[0]) + ",\"floor\":" + List(p99[1]) + "},\"pooled_p99\":{\"mirrowen\":" +
       Number(Percentile(all[0], 0.99)) + ",\"floor\":" + Number(Percentile(all[1], 0.99)) +
       "},\"missed\":{\"mirrowen\":" + std::to_string(missed[0]) + ",\"floor\":" + std::to_string(missed[1]) + "}}");
  return 0;
}

int MeasureStartup(int runs) {
  std::vector<double> times[2];
  // One unmeasured start of each first: the measured starts are warm, as a start after log-on is.
  for (Subject subject : {Subject::kMirrowen, Subject::kFloor}) {
    Process warm;
    StartReady(subject, warm);
  }
  for (int run = 0; run < runs; ++run) {
    for (int turn = 0; turn < 2; ++turn) {
      const Subject subject = RunSubject(run, turn);
      Process measured;
      const std::optional<double> ms = StartReady(subject, measured);
      if (!ms) return EmitError("startup", std::string(SubjectName(subject)) + " did not get ready"), 1;
      times[static_cast<int>(subject)].push_back(*ms);
    }
  }
  Emit("{\"measure\":\"startup\",\"unit\":\"ms\",\"runs\":" + std::to_string(runs) + ",\"mirrowen\":" +
       List(times[0]) + ",\"floor\":" + List(times[1]) + "}");
  return 0;
}

// Mirrowen alone with a playing player, resident memory every 10 s.
int MeasureMemory(int seconds) {
  Player player;
  if (!player.Start("--playing")) return EmitError("memory_long", "player did not start"), 1;
  Process measured;
  if (!StartReady(Subject::kMirrowen, measured)) return EmitError("memory_long", "mirrowen did not get ready"), 1;
  std::vector<double> ages, rss;
  const std::int64_t started = Qpc();
  for (int second = 1; second <= seconds; ++second) {
    Sleep(1000);
    if (second % 10 == 0) {
      ages.push_back(QpcMs(Qpc() - started) / 1000.0);
      rss.push_back(measured.ResidentKiB());
    }
  }
  Emit("{\"measure\":\"memory_long\",\"unit\":\"KiB resident\",\"seconds\":" + std::to_string(seconds) +
       ",\"age_s\":" + List(ages) + ",\"mirrowen\":" + List(rss) + "}");
  return 0;
}

std::uint32_t g_nameChanges = 0;

void CALLBACK NameChanged(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) { ++g_nameChanges; }

// Waits while pumping messages, so out-of-context WinEvents reach this thread.
template <class Condition>
bool PumpUntil(Condition condition, DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    if (condition()) return true;
    if (GetTickCount64() >= deadline) return condition();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// WM_SETTEXT to Mirrowen's labels during a steady display, seen by a hook inside Mirrowen, and
// EVENT_OBJECT_NAMECHANGE as Wine raises it out of context. A changed player text at the end
// shows that both see a real update.
int MeasureRedraws(int seconds) {
  Player player;
  if (!player.Start("--playing --fixed-clock")) return EmitError("redraws", "player did not start"), 1;
  Process measured;
  if (!StartReady(Subject::kMirrowen, measured)) return EmitError("redraws", "mirrowen did not get ready"), 1;
  HWND form = FindTopWindow("TForm1", measured.Pid());
  if (form == nullptr) return EmitError("redraws", "no TForm1 window"), 1;
  Sleep(1000);  // the first ticks replace the texts from creation

  HANDLE block = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                    sizeof(bench::LabelProbeCounts), bench::kLabelProbeBlock);
  auto* counts = block ? static_cast<volatile bench::LabelProbeCounts*>(MapViewOfFile(block, FILE_MAP_ALL_ACCESS, 0, 0, 0))
                       : nullptr;
  HMODULE probe = LoadLibraryA((ExeDir() + "bench-label-probe.dll").c_str());
  auto hookProc =
      probe ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(probe, bench::kLabelProbeHook)))
            : nullptr;
  if (counts == nullptr || hookProc == nullptr) return EmitError("redraws", "probe not available"), 1;
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, hookProc, probe, GetWindowThreadProcessId(form, nullptr));
  HWINEVENTHOOK events = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, NameChanged,
                                         measured.Pid(), 0, WINEVENT_OUTOFCONTEXT);
  if (hook == nullptr) return EmitError("redraws", "hook refused"), 1;
  // The DLL is loaded into Mirrowen with the first message it hooks; the next tick brings it.
  PumpUntil([] { return false; }, 500);
  counts->setTexts = 0;
  counts->unchanged = 0;
  g_nameChanges = 0;
  const std::uint32_t queries0 = player.Queries();
  PumpUntil([] { return false; }, static_cast<DWORD>(seconds) * 1000);
  const std::uint32_t setTexts = counts->setTexts, unchanged = counts->unchanged, nameChanges = g_nameChanges;
  const std::uint32_t queries = player.Queries() - queries0;

  // The positive control: a new title must be seen as one set by the hook.
  player.SetText("7. Probe title - Winamp");
  const bool hookSees = PumpUntil([&] { return counts->setTexts > setTexts; }, 3000);
  PumpUntil([] { return false; }, 300);
  const bool eventSees = g_nameChanges > nameChanges;

  if (events) UnhookWinEvent(events);
  UnhookWindowsHookEx(hook);
  UnmapViewOfFile(const_cast<bench::LabelProbeCounts*>(counts));
  CloseHandle(block);
  Emit("{\"measure\":\"redraws\",\"seconds\":" + std::to_string(seconds) + ",\"label_sets\":" +
       std::to_string(setTexts) + ",\"unchanged_sets\":" + std::to_string(unchanged) + ",\"name_change_events\":" +
       std::to_string(nameChanges) + ",\"player_queries\":" + std::to_string(queries) +
       ",\"hook_sees_real_change\":" + (hookSees ? "true" : "false") + ",\"event_sees_real_change\":" +
       (eventSees ? "true" : "false") + "}");
  return 0;
}

int Option(int argc, char** argv, const char* name, int fallback) {
  for (int i = 2; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], name) == 0) return std::max(1, std::atoi(argv[i + 1]));
  }
  return fallback;
}

bool Flag(int argc, char** argv, const char* name) {
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], name) == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: bench-driver poll|latency|startup|memory|redraws [--runs N] [--seconds S] [--presses P]\n",
               stderr);
    return 2;
  }
  // A crash box must never hold a run.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  if (!WriteSettings()) {
    EmitError(argv[1], "settings not written");
    return 1;
  }
  const std::string measure = argv[1];
  const int runs = Option(argc, argv, "--runs", 3);
  // --fixed-clock: a display that never changes, to tell the cost of label updates from the poll's.
  const bool fixedClock = Flag(argc, argv, "--fixed-clock");
  if (measure == "poll")
    return MeasurePoll(runs, Option(argc, argv, "--seconds", 60), fixedClock, Flag(argc, argv, "--floor-window"));
  if (measure == "latency") return MeasureLatency(runs, Option(argc, argv, "--presses", 500));
  if (measure == "startup") return MeasureStartup(Option(argc, argv, "--runs", 10));
  if (measure == "memory") return MeasureMemory(Option(argc, argv, "--seconds", 600));
  if (measure == "redraws") return MeasureRedraws(Option(argc, argv, "--seconds", 10));
  EmitError(argv[1], "unknown measure");
  return 2;
}
