// The benchmark driver: starts Mirrowen, its floor programs and the stand-in player, measures
// one thing per call and prints one JSON line with every sample it took. scripts/bench runs it
// under Wine and turns the samples into medians.
//
//   bench-driver poll     --runs N --seconds S [--fixed-clock]   CPU per second while polling; memory
//   bench-driver latency  --rounds R [--swap-keys] [--two-floors] [--trace]
//                                       hot key to the player's receipt of the command, presses
//                                       alternating between the programs; the windows compared
//   bench-driver startup  --runs N      start until ready
//   bench-driver memory   --seconds S   resident memory over a long run
//   bench-driver redraws  --seconds S   label text sets during a steady display
//   bench-driver ctl-status --rounds R  one mirrowenctl status, start to exit
//   bench-driver ctl-follow --runs N --seconds S   CPU per second of the follower
//   bench-driver session --runs N --seconds S  a media session as the source: which thread calls
//                                       the session manager, CPU per second, hot key to the call
//
// The programs: Mirrowen; the plain floor (bench-plain-floor, Mirrowen's windows, tray icon, hot
// key and poll on the bare API); the minimal window program (bench-key-floor); and for the poll
// the poll floor (bench-poll-floor).
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BenchShared.h"
#include "driver/ThreadCpu.h"
#include "driver/TickCosts.h"
#include "hotkeys/HotKeyCapture.h"
#include "player/PlayerProtocol.h"
#include "testkit/Input.h"
#include "testkit/LinuxProcess.h"
#include "testkit/PlayerScript.h"
#include "testkit/Process.h"
#include "testkit/SessionStandIn.h"
#include "testkit/SettingsKey.h"
#include "testkit/Tray.h"
#include "testkit/Wait.h"
#include "testkit/Windows.h"

namespace {

using testkit::ChildProcess;
using testkit::PlayerScript;
using testkit::WaitUntil;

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

// ---- the programs measured ----

enum class Subject { kMirrowen, kPlain, kMinimal, kPollFloor };
constexpr int kSubjectCount = 4;

struct Program {
  const char* name;  // in the JSON
  const char* exe;
  // The main window's class, for the programs whose check boxes say whether each slot holds its
  // combination; they are ready once that box says so and their icon is in the tray (the others
  // once their window exists).
  const char* mainClass;
};

constexpr Program kPrograms[kSubjectCount] = {
    {"mirrowen", "mirrowen.exe", "TForm1"},
    {"plain", "bench-plain-floor.exe", "MirrowenBenchPlainMain"},
    {"minimal", "bench-key-floor.exe", nullptr},
    {"poll_floor", "bench-poll-floor.exe", nullptr},
};

const Program& ProgramOf(Subject subject) { return kPrograms[static_cast<int>(subject)]; }

// The combination each program holds while they all run at once, and the command it sends.
// Mirrowen's comes from the settings the driver writes: slot 2, Play on Ctrl+Alt+P. The plain
// floor sends Play too, on Ctrl+Alt+U, since Play asks the player for its playlist before it
// sends (an empty one opens a dialog): the two take the same path. The minimal program sends a
// volume command, which changes nothing the poll shows.
struct HotKey {
  WORD key;
  std::uint32_t command;
};
// --swap-keys gives Mirrowen the plain floor's key and the plain floor Mirrowen's, to show that a
// difference between them does not come with the key.
HotKey g_mirrowenKey{bench::kHotKeyKey, mirrowen::PC_PLAY};
HotKey g_plainKey{'U', mirrowen::PC_PLAY};
constexpr HotKey kMinimalKey{'D', mirrowen::PC_VOLUMEDOWN};

std::string HotKeyArgs(const HotKey& hotKey) {
  return "--hotkey " + std::to_string(hotKey.key) + "," + std::to_string(hotKey.command);
}

// A started program, with its Linux side found on first use.
class Measured {
 public:
  bool Start(Subject subject, const std::string& args = "") {
    subject_ = subject;
    procFolder_.clear();
    const std::string exe =
        subject == Subject::kMirrowen ? testkit::MirrowenExe() : testkit::ExePath(ProgramOf(subject).exe);
    process_ = ChildProcess::Start(exe, args);
    return process_.Started();
  }
  void Kill() { process_.Kill(); }
  bool Running() const { return process_.Running(); }
  DWORD Pid() const { return process_.Pid(); }
  double CpuMs() { return testkit::CpuMs(ProcFolder()); }
  double ResidentKiB() { return static_cast<double>(testkit::StatusBytes(ProcFolder(), "VmRSS")) / 1024.0; }
  std::map<std::string, std::int64_t> ResidentByMapping() { return testkit::ResidentByMapping(ProcFolder()); }
  const std::string& ProcFolder() {
    if (procFolder_.empty() && process_.Started()) procFolder_ = testkit::LinuxProcFolder(ProgramOf(subject_).exe);
    return procFolder_;
  }

 private:
  Subject subject_ = Subject::kMirrowen;
  ChildProcess process_;
  std::string procFolder_;
};

// True when another window already holds Ctrl+Alt+key. A free combination is given back at
// once, so the program being started can still take it.
bool HotKeyTaken(WORD key) {
  constexpr int kProbeId = 0x7F00;
  if (RegisterHotKey(nullptr, kProbeId, bench::kHotKeyModifiers, key)) {
    UnregisterHotKey(nullptr, kProbeId);
    return false;
  }
  return GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED;
}

// Slot 2 (Play) on Ctrl+Alt+P (or the key given) and only that slot switched on.
bool WriteSettings() {
  std::vector<std::uint8_t> record(14, 0);
  record[bench::kHotKeyId - 1] = static_cast<std::uint8_t>(g_mirrowenKey.key);
  record[8] = static_cast<std::uint8_t>(bench::kHotKeyModifiers);  // slot 2: the low nibble
  record[12] = 1u << (bench::kHotKeyId - 1);
  return testkit::WriteSettings(record);
}

// What a slot's box says, read without a message to the program (InternalGetWindowText): the
// check takes nothing from the start it times and, unlike a probe registration, can never take
// the combination at the moment the program registers it.
enum class BoxWord { kNone, kActive, kError };

std::vector<HWND> CheckBoxes(const Program& program, DWORD pid) {
  std::vector<HWND> boxes;
  HWND main = testkit::FindTopWindow(program.mainClass, pid);
  if (main == nullptr) return boxes;
  for (HWND child : testkit::FindChildren(main, "Button")) {
    const LONG type = GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK;
    if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX) boxes.push_back(child);
  }
  return boxes;
}

BoxWord SlotWord(const std::vector<HWND>& boxes) {
  BoxWord word = BoxWord::kNone;
  for (HWND box : boxes) {
    wchar_t text[16];
    const int length = InternalGetWindowText(box, text, 16);
    const std::string caption(text, text + length);
    if (caption == mirrowen::kCaptionActive) return BoxWord::kActive;
    if (caption == mirrowen::kCaptionError) word = BoxWord::kError;
  }
  return word;
}

// How one start went.
struct Attempt {
  enum Outcome { kReady, kRefused, kEnded, kTimedOut } outcome = kTimedOut;
  double ms = 0;
  std::string why;  // for anything but ready
};

// One start of subject, until it is ready or 10 s passed. Ready, seen from outside: Mirrowen and
// the plain floor have their icon in the tray and a box that reads "Active"; the minimal program
// has its window and holds its combination (it registers it right after the window is made and
// ends when it cannot).
Attempt StartOnce(Subject subject, Measured& process, const HotKey& hotKey, int iconsOthers) {
  const Program& program = ProgramOf(subject);
  const std::string args = subject == Subject::kMirrowen ? "" : HotKeyArgs(hotKey);
  // A killed program's icon may linger a moment: start from a quiet tray.
  WaitUntil([&] { return testkit::TrayIconCount() <= iconsOthers; }, 3000);
  WaitUntil([&] { return !HotKeyTaken(hotKey.key); }, 3000);
  const int iconsBefore = testkit::TrayIconCount();
  const std::int64_t start = Qpc();
  if (!process.Start(subject, args)) return {Attempt::kEnded, 0, "did not start"};
  std::vector<HWND> boxes;
  BoxWord word = BoxWord::kNone;
  std::int64_t ready = 0;
  WaitUntil(
      [&] {
        if (!process.Running()) return true;
        if (program.mainClass == nullptr) {
          if (testkit::FindTopWindow(bench::kKeyFloorClass, process.Pid()) == nullptr || !HotKeyTaken(hotKey.key))
            return false;
        } else {
          if (testkit::TrayIconCount() <= iconsBefore) return false;
          if (boxes.empty()) boxes = CheckBoxes(program, process.Pid());
          word = SlotWord(boxes);
          if (word == BoxWord::kError) return true;
          if (word != BoxWord::kActive) return false;
        }
        ready = Qpc();
        return true;
      },
      10000, 1);
  if (ready != 0) {
    // The box's word, checked against the system's once the clock has stopped.
    if (program.mainClass != nullptr && !HotKeyTaken(hotKey.key))
      return {Attempt::kRefused, 0, "its box said Active but the combination was free"};
    return {Attempt::kReady, QpcMs(ready - start), {}};
  }
  if (!process.Running()) return {Attempt::kEnded, 0, "ended"};
  if (word == BoxWord::kError) return {Attempt::kRefused, 0, "its box said Error"};
  return {Attempt::kTimedOut, 0,
          "not ready in 10 s (tray icons " + std::to_string(iconsBefore) + " before, " +
              std::to_string(testkit::TrayIconCount()) + " now; " + std::to_string(boxes.size()) +
              " boxes; combination " + (HotKeyTaken(hotKey.key) ? "held" : "free") + ")"};
}

// Starts that needed another try, by subject (why goes to stderr); the start-up measure
// reports them.
int g_retries[kSubjectCount] = {};

// Starts subject and waits for it to be ready; the start-up time in ms, or nullopt when three
// starts in a row did not get ready. iconsOthers: the tray icons of the programs already running.
std::optional<double> StartReady(Subject subject, Measured& process, const HotKey& hotKey = g_mirrowenKey,
                                 int iconsOthers = 0) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    const Attempt result = StartOnce(subject, process, hotKey, iconsOthers);
    if (result.outcome == Attempt::kReady) return result.ms;
    process.Kill();
    ++g_retries[static_cast<int>(subject)];
    std::fprintf(stderr, "bench-driver: %s: %s\n", ProgramOf(subject).name, result.why.c_str());
  }
  return std::nullopt;
}

// The stand-in player as a process, with its test client.
struct Player {
  ChildProcess process;
  std::optional<PlayerScript> script;
  bool Start(const std::string& args) {
    process = ChildProcess::Start(testkit::ExePath("demo-player.exe"), args);
    if (process.Started()) script = PlayerScript::Attach(process.Pid(), 10000);
    return script.has_value();
  }
};

// ---- output ----

std::string Number(double value) { return std::to_string(value); }

std::string List(const std::vector<double>& values) {
  std::string text = "[";
  for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + Number(values[i]);
  return text + "]";
}

// {"mirrowen":[...],"plain":[...]} for the subjects named.
std::string BySubject(const std::vector<double> (&values)[kSubjectCount], std::initializer_list<Subject> subjects) {
  std::string text = "{";
  for (Subject subject : subjects) {
    text += std::string(text.size() > 1 ? "," : "") + "\"" + ProgramOf(subject).name + "\":" +
            List(values[static_cast<int>(subject)]);
  }
  return text + "}";
}

// "mirrowen":N,... : the starts of each subject that needed another try.
std::string RetryCounts(std::initializer_list<Subject> subjects) {
  std::string text;
  for (Subject subject : subjects) {
    text += std::string(text.empty() ? "" : ",") + "\"" + ProgramOf(subject).name +
            "\":" + std::to_string(g_retries[static_cast<int>(subject)]);
  }
  return text;
}

void Emit(const std::string& json) {
  std::fputs((json + "\n").c_str(), stdout);
  std::fflush(stdout);
}

void EmitError(const char* measure, const std::string& why) {
  Emit(std::string("{\"measure\":\"") + measure + "\",\"error\":\"" + why + "\"}");
}

// The JSON string of text: quotes, backslashes and control characters escaped.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// ---- the measures ----

constexpr DWORD kWarmUpMs = 3000;

// The order of the subjects in round round: every order in turn, so none keeps a place.
template <std::size_t N>
std::vector<Subject> RoundOrder(const Subject (&subjects)[N], int round) {
  std::vector<Subject> order(subjects, subjects + N);
  for (int i = 0; i < round % 6; ++i) std::next_permutation(order.begin(), order.end());
  return order;
}

// CPU per second of a process second by second. On this virtual machine a few ticks a minute come
// charged several times the usual time for the same work (the same number of runs on the CPU and
// of switches): lumps that fall on one program and not on another within the same minute. The
// median second is mostly free of them: the follower's goal figure, and printed beside the poll's
// tick figure (TickCosts), which leaves them out more closely.
class CpuSeconds {
 public:
  void Start(double cpuMs, std::int64_t at) {
    last_ = cpuMs;
    lastAt_ = at;
    perSecond_.clear();
  }
  void Sample(double cpuMs, std::int64_t at) {
    perSecond_.push_back((cpuMs - last_) / (QpcMs(at - lastAt_) / 1000.0));
    last_ = cpuMs;
    lastAt_ = at;
  }
  double MedianSecond() const { return bench::Median(perSecond_); }
  // Seconds that took more than three times the median second.
  double Lumps() const {
    const double median = MedianSecond();
    return static_cast<double>(
        std::count_if(perSecond_.begin(), perSecond_.end(), [&](double cpu) { return cpu > 3 * median; }));
  }

 private:
  std::vector<double> perSecond_;
  double last_ = 0;
  std::int64_t lastAt_ = 0;
};

// CPU per second of Mirrowen, the poll floor and the plain floor, all three polling the same
// player over the same seconds, so that each run gives pairs that met the same load; resident
// memory of Mirrowen, the plain floor and the minimal window program (idle beside them) at the
// same age, with samples for growth.
int MeasurePoll(int runs, int seconds, bool fixedClock) {
  constexpr Subject kPolling[] = {Subject::kMirrowen, Subject::kPollFloor, Subject::kPlain};
  std::vector<double> cpu[kSubjectCount], rss[kSubjectCount], queries[1];
  std::vector<double> medianSecond[kSubjectCount], lumps[kSubjectCount];
  std::vector<double> perTick[kSubjectCount], lumpTicks[kSubjectCount], splitTicks[kSubjectCount];
  std::vector<double> rssFirst[kSubjectCount], rssLast[kSubjectCount];
  std::map<std::string, std::int64_t> mappings[kSubjectCount];
  double age = 0;
  for (int run = 0; run < runs; ++run) {
    Player player;
    if (!player.Start(fixedClock ? "--playing --fixed-clock" : "--playing"))
      return EmitError("poll", "player did not start"), 1;
    Measured programs[kSubjectCount];
    const HotKey hotKeys[kSubjectCount] = {g_mirrowenKey, g_plainKey, kMinimalKey, {}};
    int icons = 0;
    for (const Subject subject : {Subject::kMirrowen, Subject::kPlain, Subject::kMinimal}) {
      const int side = static_cast<int>(subject);
      if (!StartReady(subject, programs[side], hotKeys[side], icons))
        return EmitError("poll", std::string(ProgramOf(subject).name) + " did not get ready"), 1;
      if (ProgramOf(subject).mainClass != nullptr) ++icons;
    }
    Measured& pollFloor = programs[static_cast<int>(Subject::kPollFloor)];
    if (!pollFloor.Start(Subject::kPollFloor)) return EmitError("poll", "poll floor did not start"), 1;
    const std::int64_t started = Qpc();
    Sleep(kWarmUpMs);
    bench::ThreadCpu threads[kSubjectCount];
    for (const Subject subject : kPolling) {
      const int side = static_cast<int>(subject);
      if (!threads[side].Open(programs[side].ProcFolder()))
        return EmitError("poll", std::string(ProgramOf(subject).name) + "'s threads could not be read"), 1;
    }
    const std::int64_t base = Qpc();
    auto nowMs = [&] { return QpcMs(Qpc() - base); };
    // Where each poller's ticks fall, so that its readings come midway between two of them.
    std::vector<bench::CpuReading> traces[kSubjectCount];
    while (nowMs() < 6 * bench::kTickPeriodMs) {
      for (const Subject subject : kPolling) {
        const int side = static_cast<int>(subject);
        traces[side].push_back({nowMs(), threads[side].Ms()});
      }
      Sleep(1);
    }
    double nextTick[kSubjectCount] = {};
    for (const Subject subject : kPolling) {
      const int side = static_cast<int>(subject);
      const std::optional<double> phase = bench::TickPhase(traces[side]);
      if (!phase) return EmitError("poll", std::string(ProgramOf(subject).name) + " showed no ticks"), 1;
      nextTick[side] = *phase + bench::kTickPeriodMs / 2;
      while (nextTick[side] < nowMs()) nextTick[side] += bench::kTickPeriodMs;
    }
    double cpu0[kSubjectCount] = {};
    CpuSeconds bySecond[kSubjectCount];
    bench::TickCosts byTick[kSubjectCount];
    const std::uint32_t queries0 = player.script->QueryCount();
    const std::int64_t t0 = Qpc();
    for (const Subject subject : kPolling) {
      const int side = static_cast<int>(subject);
      cpu0[side] = programs[side].CpuMs();
      bySecond[side].Start(threads[side].Ms(), t0);
    }
    std::vector<double> samples[kSubjectCount];
    double nextSecond = nowMs() + 1000;
    for (int second = 0; second < seconds;) {
      double next = nextSecond;
      for (const Subject subject : kPolling) next = std::min(next, nextTick[static_cast<int>(subject)]);
      const double wait = next - nowMs();
      if (wait > 0) Sleep(static_cast<DWORD>(wait));
      for (const Subject subject : kPolling) {
        const int side = static_cast<int>(subject);
        const double now = nowMs();
        if (now < nextTick[side]) continue;
        byTick[side].Add({now, threads[side].Ms()});
        while (nextTick[side] <= now) nextTick[side] += bench::kTickPeriodMs;
      }
      if (nowMs() < nextSecond) continue;
      nextSecond += 1000;
      ++second;
      for (const Subject subject : kPolling) {
        const int side = static_cast<int>(subject);
        bySecond[side].Sample(threads[side].Ms(), Qpc());
      }
      for (const Subject subject : {Subject::kMirrowen, Subject::kPlain})
        samples[static_cast<int>(subject)].push_back(programs[static_cast<int>(subject)].ResidentKiB());
    }
    const double wallS = QpcMs(Qpc() - t0) / 1000.0;
    for (const Subject subject : kPolling) {
      const int side = static_cast<int>(subject);
      cpu[side].push_back((programs[side].CpuMs() - cpu0[side]) / wallS);
      medianSecond[side].push_back(bySecond[side].MedianSecond());
      lumps[side].push_back(bySecond[side].Lumps());
      perTick[side].push_back(byTick[side].MsPerSecond());
      lumpTicks[side].push_back(static_cast<double>(byTick[side].Lumps()));
      splitTicks[side].push_back(static_cast<double>(byTick[side].Split()));
    }
    queries[0].push_back(static_cast<double>(player.script->QueryCount() - queries0) / wallS);
    age = QpcMs(Qpc() - started) / 1000.0;
    for (const Subject subject : {Subject::kMirrowen, Subject::kPlain, Subject::kMinimal}) {
      const int side = static_cast<int>(subject);
      rss[side].push_back(programs[side].ResidentKiB());
      mappings[side] = programs[side].ResidentByMapping();
      if (!samples[side].empty()) {
        rssFirst[side].push_back(samples[side].front());
        rssLast[side].push_back(samples[side].back());
      }
    }
    for (const Subject subject : kPolling)
      if (!programs[static_cast<int>(subject)].Running())
        return EmitError("poll", std::string(ProgramOf(subject).name) + " ended early"), 1;
  }
  Emit("{\"measure\":\"poll\",\"unit\":\"ms CPU per s\",\"runs\":" + std::to_string(runs) +
       ",\"seconds\":" + std::to_string(seconds) +
       ",\"cpu\":" + BySubject(cpu, {Subject::kMirrowen, Subject::kPollFloor, Subject::kPlain}) +
       ",\"cpu_median_second\":" + BySubject(medianSecond, {Subject::kMirrowen, Subject::kPollFloor, Subject::kPlain}) +
       ",\"lump_seconds\":" + BySubject(lumps, {Subject::kMirrowen, Subject::kPollFloor, Subject::kPlain}) +
       ",\"cpu_per_tick\":" + BySubject(perTick, {Subject::kMirrowen, Subject::kPollFloor, Subject::kPlain}) +
       ",\"lump_ticks\":" + BySubject(lumpTicks, {Subject::kMirrowen, Subject::kPollFloor, Subject::kPlain}) +
       ",\"split_ticks\":" + BySubject(splitTicks, {Subject::kMirrowen, Subject::kPollFloor, Subject::kPlain}) +
       ",\"player_queries_per_s\":" + List(queries[0]) + "}");
  Emit("{\"measure\":\"memory\",\"unit\":\"KiB resident\",\"runs\":" + std::to_string(runs) +
       ",\"age_s\":" + Number(age) +
       ",\"rss\":" + BySubject(rss, {Subject::kMirrowen, Subject::kPlain, Subject::kMinimal}) +
       ",\"growth\":{\"from_s\":" + Number(kWarmUpMs / 1000.0 + 1) + ",\"first\":" +
       BySubject(rssFirst, {Subject::kMirrowen, Subject::kPlain}) + ",\"last\":" +
       BySubject(rssLast, {Subject::kMirrowen, Subject::kPlain}) + "}}");
  // Where the differences lie, from the last run: the mappings that differ by 64 KiB or more.
  auto difference = [&](Subject ours, Subject floor) {
    const auto& a = mappings[static_cast<int>(ours)];
    const auto& b = mappings[static_cast<int>(floor)];
    std::map<std::string, std::int64_t> diff;
    for (const auto& [name, bytes] : a) diff[name] += bytes;
    for (const auto& [name, bytes] : b) diff[name] -= bytes;
    std::string text;
    for (const auto& [name, bytes] : diff) {
      if (bytes >= 64 * 1024 || bytes <= -64 * 1024)
        text += std::string(text.empty() ? "" : ",") + Quoted(name.empty() ? "(anonymous)" : name) + ":" +
                Number(static_cast<double>(bytes) / 1024.0);
    }
    return "{" + text + "}";
  };
  Emit("{\"measure\":\"memory_difference\",\"unit\":\"KiB resident\",\"mirrowen_minus_plain\":" +
       difference(Subject::kMirrowen, Subject::kPlain) + ",\"plain_minus_minimal\":" +
       difference(Subject::kPlain, Subject::kMinimal) + "}");
  return 0;
}

// ---- the windows compared ----

struct WindowFacts {
  std::string className;
  DWORD style = 0, exStyle = 0;
  RECT place{};  // in the top-level window's client area; screen coordinates for the top-level window
  std::string text;
};

WindowFacts FactsOf(HWND top, HWND window) {
  WindowFacts facts;
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  facts.className = name;
  facts.style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  facts.exStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
  if (window == top) {
    GetWindowRect(window, &facts.place);
  } else {
    facts.place = testkit::ClientPlace(top, window);
  }
  // The logo's caption names its resource in one and is empty in the other; the clock moves.
  if ((facts.style & SS_TYPEMASK) != SS_BITMAP || facts.className != "Static") facts.text = testkit::WindowText(window);
  return facts;
}

BOOL CALLBACK CollectDescendant(HWND window, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

// The top-level window and every descendant, in creation order.
std::vector<WindowFacts> Describe(HWND top) {
  std::vector<HWND> windows{top};
  EnumChildWindows(top, CollectDescendant, reinterpret_cast<LPARAM>(&windows));
  std::vector<WindowFacts> facts;
  for (HWND window : windows) facts.push_back(FactsOf(top, window));
  return facts;
}

// {"windows":[n, m],"differences":[...]}: what differs between Mirrowen's window and the floor's;
// the class names of the top-level windows differ by design, so they are not compared.
std::string CompareWindows(HWND ours, HWND floor) {
  const std::vector<WindowFacts> a = Describe(ours), b = Describe(floor);
  std::string differences;
  auto differ = [&](std::size_t index, const char* what, const std::string& left, const std::string& right) {
    differences += std::string(differences.empty() ? "" : ",") + Quoted("window " + std::to_string(index) + " (" +
                                                                        a[index].className + ") " + what + ": " +
                                                                        left + " / " + right);
  };
  auto hex = [](DWORD value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
    return std::string(text);
  };
  auto rect = [](const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
  };
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (i > 0 && lstrcmpiA(a[i].className.c_str(), b[i].className.c_str()) != 0)
      differ(i, "class", a[i].className, b[i].className);
    if (a[i].style != b[i].style) differ(i, "style", hex(a[i].style), hex(b[i].style));
    if (a[i].exStyle != b[i].exStyle) differ(i, "extended style", hex(a[i].exStyle), hex(b[i].exStyle));
    if (!EqualRect(&a[i].place, &b[i].place)) differ(i, "place", rect(a[i].place), rect(b[i].place));
    if (a[i].text != b[i].text) differ(i, "text", a[i].text, b[i].text);
  }
  return "{\"windows\":[" + std::to_string(a.size()) + "," + std::to_string(b.size()) + "],\"differences\":[" +
         differences + "]}";
}

// ---- hot-key latency ----

// One press of Ctrl+Alt+key: from the SendInput of the key that completes the chord to the
// player's QueryPerformanceCounter stamp on the command; nullopt when the command did not come
// or another one came.
// Ctrl+Alt+key, held until arrived() holds or 1 s has passed; whether it held. pressed: the
// counter at the SendInput of the key that completes the chord.
template <class Arrived>
bool PressChord(WORD key, Arrived arrived, std::int64_t& pressed) {
  testkit::SendKeyDown(VK_CONTROL);
  testkit::SendKeyDown(VK_MENU);
  pressed = Qpc();
  testkit::SendKeyDown(key);
  const bool came = WaitUntil(arrived, 1000, 0);
  testkit::SendKeyUp(key);
  testkit::SendKeyUp(VK_MENU);
  testkit::SendKeyUp(VK_CONTROL);
  return came;
}

std::optional<double> Press(const PlayerScript& player, const HotKey& hotKey, std::int64_t* pressed = nullptr,
                            std::int64_t* received = nullptr) {
  const std::uint32_t before = player.CommandCount();
  std::int64_t t0 = 0;
  if (!PressChord(hotKey.key, [&] { return player.CommandCount() > before; }, t0)) return std::nullopt;
  const testkit::PlayerCommand command = player.Command(before);
  if (command.id != hotKey.command) return std::nullopt;
  if (pressed) *pressed = t0;
  if (received) *received = command.qpc;
  return QpcMs(command.qpc - t0);
}

// The queue probe in one program: a block named after its process and a WH_GETMESSAGE hook on the
// thread of its main window, which is the thread that takes its hot keys.
class QueueTrace {
 public:
  QueueTrace() = default;
  QueueTrace(const QueueTrace&) = delete;
  QueueTrace& operator=(const QueueTrace&) = delete;
  ~QueueTrace() {
    if (hook_) UnhookWindowsHookEx(hook_);
    if (log_) UnmapViewOfFile(const_cast<bench::QueueProbeLog*>(log_));
    if (block_) CloseHandle(block_);
  }
  bool Attach(DWORD pid, HWND window, HMODULE probe, HOOKPROC proc) {
    const std::string name = std::string(bench::kQueueProbeBlock) + "." + std::to_string(pid);
    block_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(bench::QueueProbeLog),
                                name.c_str());
    if (block_ == nullptr || window == nullptr) return false;
    log_ = static_cast<volatile bench::QueueProbeLog*>(MapViewOfFile(block_, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (log_ == nullptr) return false;
    hook_ = SetWindowsHookExA(WH_GETMESSAGE, proc, probe, GetWindowThreadProcessId(window, nullptr));
    return hook_ != nullptr;
  }
  // [[qpc,message],...] of every taking so far.
  std::string Json() const {
    std::string text = "[";
    const std::int32_t count = log_ ? log_->count : 0;
    for (std::int32_t i = 0; i < count; ++i) {
      const bench::QueueProbeEntry& entry = const_cast<const bench::QueueProbeEntry&>(log_->entries[i]);
      text += (i ? ",[" : "[") + std::to_string(entry.qpc) + "," + std::to_string(entry.message) + "]";
    }
    return text + "]";
  }

 private:
  HANDLE block_ = nullptr;
  volatile bench::QueueProbeLog* log_ = nullptr;
  HHOOK hook_ = nullptr;
};

// Mirrowen, the plain floor and the minimal program run together, each on its own combination;
// each round presses each once, in an order that changes from round to round, so all three see
// the same load at the same moments. Before the presses, Mirrowen's windows are compared with
// the plain floor's. twoFloors: a second plain floor stands in Mirrowen's place, on its
// combination and command, to show how far two copies of the same program differ. trace: the
// queue probe in each program, and every press's stamps with every taking of each program's
// queue in one more line, for bench/latency_trace.py.
int MeasureLatency(int rounds, bool twoFloors, bool trace) {
  constexpr Subject kPressed[] = {Subject::kMirrowen, Subject::kPlain, Subject::kMinimal};
  const HotKey hotKeys[kSubjectCount] = {g_mirrowenKey, g_plainKey, kMinimalKey, {}};
  Player player;
  if (!player.Start("--playing")) return EmitError("latency", "player did not start"), 1;
  Measured programs[kSubjectCount];
  int icons = 0;
  for (const Subject subject : kPressed) {
    const int side = static_cast<int>(subject);
    const Subject started = twoFloors && subject == Subject::kMirrowen ? Subject::kPlain : subject;
    if (!StartReady(started, programs[side], hotKeys[side], icons))
      return EmitError("latency", std::string(ProgramOf(subject).name) + " did not get ready"), 1;
    if (ProgramOf(subject).mainClass != nullptr) ++icons;
  }
  Sleep(1000);  // a few polls, so the auto-sized labels have their texts

  const DWORD ours = programs[0].Pid(), plain = programs[1].Pid();
  const std::string layout = twoFloors ? std::string() :
      "{\"measure\":\"layout\",\"main\":" +
      CompareWindows(testkit::FindTopWindow("TForm1", ours), testkit::FindTopWindow("MirrowenBenchPlainMain", plain)) +
      ",\"about\":" +
      CompareWindows(testkit::FindTopWindow("TAboutKerv", ours),
                     testkit::FindTopWindow("MirrowenBenchPlainAbout", plain)) +
      "}";

  QueueTrace traces[kSubjectCount];
  if (trace) {
    HMODULE probe = LoadLibraryA(testkit::ExePath("bench-queue-probe.dll").c_str());
    auto proc = probe ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(probe, bench::kQueueProbeHook)))
                      : nullptr;
    if (proc == nullptr) return EmitError("latency", "queue probe not available"), 1;
    for (const Subject subject : kPressed) {
      const int side = static_cast<int>(subject);
      const Subject started = twoFloors && subject == Subject::kMirrowen ? Subject::kPlain : subject;
      const char* mainClass = ProgramOf(started).mainClass ? ProgramOf(started).mainClass : bench::kKeyFloorClass;
      if (!traces[side].Attach(programs[side].Pid(), testkit::FindTopWindow(mainClass, programs[side].Pid()), probe,
                               proc))
        return EmitError("latency", std::string(ProgramOf(subject).name) + ": queue probe refused"), 1;
    }
    Sleep(500);  // the DLL is loaded into each program with the first message it takes
  }
  if (!player.script->Reset()) return EmitError("latency", "player reset failed"), 1;
  // By round, -1 for a press whose command did not come.
  std::vector<double> latencies[kSubjectCount];
  std::string stamps[kSubjectCount];
  int missed[kSubjectCount] = {};
  int press = 0;
  for (int round = 0; round < rounds; ++round) {
    for (const Subject subject : RoundOrder(kPressed, round)) {
      const int side = static_cast<int>(subject);
      if (player.script->CommandCount() + 1 >= demoplayer::kCommandCapacity) player.script->Reset();
      std::int64_t pressed = 0, received = 0;
      const std::optional<double> latency = Press(*player.script, hotKeys[side], &pressed, &received);
      latencies[side].push_back(latency.value_or(-1));
      if (trace && latency)
        stamps[side] += (stamps[side].empty() ? "[" : ",[") + std::to_string(pressed) + "," + std::to_string(received) + "]";
      if (!latency) ++missed[side];
      // A varying gap, so presses fall at every phase of the 200 ms poll.
      Sleep(static_cast<DWORD>(5 + press++ * 7 % 23));
    }
  }
  for (const Subject subject : kPressed)
    if (!programs[static_cast<int>(subject)].Running())
      return EmitError("latency", std::string(ProgramOf(subject).name) + " ended early"), 1;
  std::string missedText;
  for (const Subject subject : kPressed)
    missedText += std::string(missedText.empty() ? "" : ",") + "\"" + ProgramOf(subject).name +
                  "\":" + std::to_string(missed[static_cast<int>(subject)]);
  Emit(std::string("{\"measure\":\"") + (twoFloors ? "latency_two_floors" : "latency") +
       "\",\"unit\":\"ms\",\"rounds\":" + std::to_string(rounds) + ",\"presses\":" +
       std::to_string(press) + ",\"latencies\":" +
       BySubject(latencies, {Subject::kMirrowen, Subject::kPlain, Subject::kMinimal}) +
       ",\"missed\":{" + missedText + "}}");
  if (!layout.empty()) Emit(layout);
  if (trace) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::string presses, takings;
    for (const Subject subject : kPressed) {
      const int side = static_cast<int>(subject);
      const std::string name = std::string("\"") + ProgramOf(subject).name + "\":";
      presses += (presses.empty() ? "" : ",") + name + "[" + stamps[side] + "]";
      takings += (takings.empty() ? "" : ",") + name + traces[side].Json();
    }
    Emit("{\"measure\":\"latency_trace\",\"frequency\":" + std::to_string(frequency.QuadPart) +
         ",\"two_floors\":" + (twoFloors ? "true" : "false") + ",\"presses\":{" + presses + "},\"takings\":{" +
         takings + "}}");
  }
  return 0;
}

int MeasureStartup(int runs) {
  constexpr Subject kStarted[] = {Subject::kMirrowen, Subject::kPlain, Subject::kMinimal};
  std::vector<double> times[kSubjectCount];
  // One unmeasured start of each first: the measured starts are warm, as a start after log-on is.
  for (const Subject subject : kStarted) {
    Measured warm;
    StartReady(subject, warm);
  }
  for (int run = 0; run < runs; ++run) {
    for (const Subject subject : RoundOrder(kStarted, run)) {
      Measured measured;
      const std::optional<double> ms = StartReady(subject, measured);
      if (!ms) return EmitError("startup", std::string(ProgramOf(subject).name) + " did not get ready"), 1;
      times[static_cast<int>(subject)].push_back(*ms);
    }
  }
  Emit("{\"measure\":\"startup\",\"unit\":\"ms\",\"runs\":" + std::to_string(runs) + ",\"times\":" +
       BySubject(times, {Subject::kMirrowen, Subject::kPlain, Subject::kMinimal}) + ",\"retried\":{" +
       RetryCounts({Subject::kMirrowen, Subject::kPlain, Subject::kMinimal}) + "}}");
  return 0;
}

// Mirrowen alone with a playing player, resident memory every 10 s.
int MeasureMemory(int seconds) {
  Player player;
  if (!player.Start("--playing")) return EmitError("memory_long", "player did not start"), 1;
  Measured measured;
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
  Measured measured;
  if (!StartReady(Subject::kMirrowen, measured)) return EmitError("redraws", "mirrowen did not get ready"), 1;
  HWND form = testkit::FindTopWindow("TForm1", measured.Pid());
  if (form == nullptr) return EmitError("redraws", "no TForm1 window"), 1;
  Sleep(1000);  // the first ticks replace the texts from creation

  HANDLE block = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                    sizeof(bench::LabelProbeCounts), bench::kLabelProbeBlock);
  auto* counts = block ? static_cast<volatile bench::LabelProbeCounts*>(MapViewOfFile(block, FILE_MAP_ALL_ACCESS, 0, 0, 0))
                       : nullptr;
  HMODULE probe = LoadLibraryA(testkit::ExePath("bench-label-probe.dll").c_str());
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
  const std::uint32_t queries0 = player.script->QueryCount();
  PumpUntil([] { return false; }, static_cast<DWORD>(seconds) * 1000);
  const std::uint32_t setTexts = counts->setTexts, unchanged = counts->unchanged, nameChanges = g_nameChanges;
  const std::uint32_t queries = player.script->QueryCount() - queries0;

  // The positive control: a new title must be seen as one set by the hook.
  player.script->SetText("7. Probe title - Winamp");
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

// ---- mirrowenctl ----

// A console program started with its output into NUL, as a script that discards it would.
struct ConsoleRun {
  HANDLE process = nullptr;
  DWORD pid = 0;
  bool Start(const std::string& exe, const std::string& args) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = nul;
    startup.hStdError = nul;
    std::string commandLine = "\"" + exe + "\" " + args;
    PROCESS_INFORMATION info{};
    const BOOL ok = CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                   nullptr, &startup, &info);
    CloseHandle(nul);
    if (!ok) return false;
    CloseHandle(info.hThread);
    process = info.hProcess;
    pid = info.dwProcessId;
    return true;
  }
  ~ConsoleRun() {
    if (!process) return;
    TerminateProcess(process, 0);
    WaitForSingleObject(process, 5000);
    CloseHandle(process);
  }
};

// From CreateProcess to the end of the process; -1 when it failed or did not end with 0.
double RunToExitMs(const std::string& exe, const std::string& args) {
  const std::int64_t t0 = Qpc();
  ConsoleRun run;
  if (!run.Start(exe, args)) return -1;
  if (WaitForSingleObject(run.process, 30000) != WAIT_OBJECT_0) return -1;
  const double ms = QpcMs(Qpc() - t0);
  DWORD code = 1;
  GetExitCodeProcess(run.process, &code);
  return code == 0 ? ms : -1;
}

// One `mirrowenctl status` from start to exit against the status floor, in rounds of one each,
// their order alternating, against one playing player.
int MeasureCtlStatus(int rounds) {
  Player player;
  if (!player.Start("--playing")) return EmitError("ctl_status", "player did not start"), 1;
  const std::string ctl = testkit::ExePath("mirrowenctl.exe"), floor = testkit::ExePath("bench-status-floor.exe");
  RunToExitMs(ctl, "status");  // warm: the first start loads what the later ones find cached
  RunToExitMs(floor, "");
  std::vector<double> ours, floors;
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) {
      ours.push_back(RunToExitMs(ctl, "status"));
      floors.push_back(RunToExitMs(floor, ""));
    } else {
      floors.push_back(RunToExitMs(floor, ""));
      ours.push_back(RunToExitMs(ctl, "status"));
    }
  }
  Emit("{\"measure\":\"ctl_status\",\"unit\":\"ms\",\"rounds\":" + std::to_string(rounds) +
       ",\"times\":{\"mirrowenctl\":" + List(ours) + ",\"floor\":" + List(floors) + "}}");
  return 0;
}

// CPU per second of `mirrowenctl metadata -F` and of the poll floor, following the same playing
// player over the same seconds, fresh processes each run.
int MeasureCtlFollow(int runs, int seconds) {
  std::vector<double> ours, floors, oursMedian, floorsMedian;
  for (int run = 0; run < runs; ++run) {
    Player player;
    if (!player.Start("--playing")) return EmitError("ctl_follow", "player did not start"), 1;
    ConsoleRun follow;
    if (!follow.Start(testkit::ExePath("mirrowenctl.exe"), "metadata -F"))
      return EmitError("ctl_follow", "mirrowenctl did not start"), 1;
    Measured pollFloor;
    if (!pollFloor.Start(Subject::kPollFloor, "--queries-only"))
      return EmitError("ctl_follow", "poll floor did not start"), 1;
    Sleep(kWarmUpMs);
    const std::string ctlFolder = testkit::LinuxProcFolder("mirrowenctl.exe");
    const double ctl0 = testkit::CpuMs(ctlFolder), floor0 = pollFloor.CpuMs();
    const std::int64_t t0 = Qpc();
    CpuSeconds ctlSeconds, floorSeconds;
    ctlSeconds.Start(ctl0, t0);
    floorSeconds.Start(floor0, t0);
    for (int second = 0; second < seconds; ++second) {
      Sleep(1000);
      ctlSeconds.Sample(testkit::CpuMs(ctlFolder), Qpc());
      floorSeconds.Sample(pollFloor.CpuMs(), Qpc());
    }
    const double wallS = QpcMs(Qpc() - t0) / 1000.0;
    ours.push_back((testkit::CpuMs(ctlFolder) - ctl0) / wallS);
    floors.push_back((pollFloor.CpuMs() - floor0) / wallS);
    oursMedian.push_back(ctlSeconds.MedianSecond());
    floorsMedian.push_back(floorSeconds.MedianSecond());
    if (WaitForSingleObject(follow.process, 0) == WAIT_OBJECT_0 || !pollFloor.Running())
      return EmitError("ctl_follow", "a follower ended early"), 1;
  }
  Emit("{\"measure\":\"ctl_follow\",\"unit\":\"ms CPU per s\",\"runs\":" + std::to_string(runs) +
       ",\"seconds\":" + std::to_string(seconds) + ",\"cpu\":{\"mirrowenctl\":" + List(ours) +
       ",\"poll_floor\":" + List(floors) + "},\"cpu_median_second\":{\"mirrowenctl\":" + List(oursMedian) +
       ",\"poll_floor\":" + List(floorsMedian) + "}}");
  return 0;
}

// ---- the system's media session ----

// Mirrowen with a playing media session as its source: the stand-in session manager registered,
// no player window. Each second one press of its hot key (Play). Counted by the stand-in: the
// calls it took on Mirrowen's window thread and on its other threads; timed, from the SendInput
// to the session's Play arriving; read from Linux, the CPU per second of the window thread (the
// process's first thread, which makes the main window) and of the whole process.
int MeasureSession(int runs, int seconds) {
  if (!testkit::RegisterStandIn(true)) return EmitError("session", "stand-in not registered"), 1;
  struct Unregister {
    ~Unregister() { testkit::RegisterStandIn(false); }
  } unregister;
  std::vector<double> windowCalls, otherCalls, arrived, windowCpu, processCpu, pressMs;
  for (int run = 0; run < runs; ++run) {
    testkit::ResetStandIn();
    Measured mirrowen;
    if (!StartReady(Subject::kMirrowen, mirrowen)) return EmitError("session", "mirrowen did not get ready"), 1;
    HWND form = testkit::FindTopWindow("TForm1", mirrowen.Pid());
    if (form == nullptr) return EmitError("session", "no TForm1 window"), 1;
    const DWORD windowThread = GetWindowThreadProcessId(form, nullptr);
    if (!WaitUntil([] { return testkit::StandInCalls("PlaybackInfo.get_PlaybackStatus") > 0; }, 10000))
      return EmitError("session", "mirrowen never read the session"), 1;
    Sleep(kWarmUpMs);
    const std::string firstThread = mirrowen.ProcFolder() + "schedstat";
    auto windowMs = [&] { return std::atof(testkit::ReadSmallFile(firstThread).c_str()) / 1e6; };
    const double window0 = windowMs(), process0 = mirrowen.CpuMs();
    const std::uint32_t onWindow0 = testkit::StandInCallsOnThread(windowThread);
    const std::uint32_t elsewhere0 = testkit::StandInCallsOffThread(windowThread);
    const std::int64_t t0 = Qpc();
    int came = 0;
    for (int second = 0; second < seconds; ++second) {
      // Only the log's new entries are read while the press waits.
      const std::uint32_t from = testkit::StandInBlock().callCount;
      std::int64_t pressed = 0, seen = 0;
      const auto played = [&] {
        if (testkit::StandInCalls("Session.TryPlayAsync", from) == 0) return false;
        seen = Qpc();
        return true;
      };
      if (PressChord(g_mirrowenKey.key, played, pressed)) {
        pressMs.push_back(QpcMs(seen - pressed));
        ++came;
      }
      const double due = 1000.0 * (second + 1) - QpcMs(Qpc() - t0);
      if (due > 0) Sleep(static_cast<DWORD>(due));
    }
    const double wallS = QpcMs(Qpc() - t0) / 1000.0;
    windowCpu.push_back((windowMs() - window0) / wallS);
    processCpu.push_back((mirrowen.CpuMs() - process0) / wallS);
    windowCalls.push_back(testkit::StandInCallsOnThread(windowThread) - onWindow0);
    otherCalls.push_back(testkit::StandInCallsOffThread(windowThread) - elsewhere0);
    arrived.push_back(came);
    if (testkit::StandInBlock().callCount > stand_in::kMaxCalls)
      return EmitError("session", "the stand-in's log filled: fewer seconds per run"), 1;
    if (!mirrowen.Running()) return EmitError("session", "mirrowen ended early"), 1;
    mirrowen.Kill();
    WaitUntil([] { return testkit::FindTopWindow("TForm1") == nullptr; }, 5000);
  }
  Emit("{\"measure\":\"session\",\"runs\":" + std::to_string(runs) + ",\"seconds\":" + std::to_string(seconds) +
       ",\"calls_on_window_thread\":" + List(windowCalls) + ",\"calls_on_other_threads\":" + List(otherCalls) +
       ",\"presses_arrived\":" + List(arrived) + ",\"press_ms\":" + List(pressMs) +
       ",\"cpu_window_thread\":" + List(windowCpu) + ",\"cpu_process\":" + List(processCpu) + "}");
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
    std::fputs("usage: bench-driver poll|latency|startup|memory|redraws|ctl-status|ctl-follow|session [--runs N] [--seconds S] [--rounds R]\n",
               stderr);
    return 2;
  }
  // A crash box must never hold a run.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  if (Flag(argc, argv, "--swap-keys")) std::swap(g_mirrowenKey.key, g_plainKey.key);
  if (!WriteSettings()) {
    EmitError(argv[1], "settings not written");
    return 1;
  }
  const std::string measure = argv[1];
  // --fixed-clock: a display that never changes, to tell the cost of label updates from the poll's.
  if (measure == "poll")
    return MeasurePoll(Option(argc, argv, "--runs", 3), Option(argc, argv, "--seconds", 60),
                       Flag(argc, argv, "--fixed-clock"));
  if (measure == "latency")
    return MeasureLatency(Option(argc, argv, "--rounds", 500), Flag(argc, argv, "--two-floors"),
                          Flag(argc, argv, "--trace"));
  if (measure == "startup") return MeasureStartup(Option(argc, argv, "--runs", 10));
  if (measure == "memory") return MeasureMemory(Option(argc, argv, "--seconds", 600));
  if (measure == "redraws") return MeasureRedraws(Option(argc, argv, "--seconds", 10));
  if (measure == "ctl-status") return MeasureCtlStatus(Option(argc, argv, "--rounds", 100));
  if (measure == "ctl-follow")
    return MeasureCtlFollow(Option(argc, argv, "--runs", 3), Option(argc, argv, "--seconds", 60));
  if (measure == "session")
    return MeasureSession(Option(argc, argv, "--runs", 3), Option(argc, argv, "--seconds", 30));
  EmitError(argv[1], "unknown measure");
  return 2;
}
