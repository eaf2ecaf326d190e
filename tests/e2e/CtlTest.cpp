// mirrowenctl.exe end to end: its commands, texts, exit statuses and output file against the
// demo player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/PlayerProtocol.h"
#include "support/Ctl.h"
#include "support/Harness.h"
#include "support/Json.h"
#include "support/ProbeHook.h"
#include "support/SendRefusalProbe.h"
#include "testkit/PlayerScript.h"

namespace e2e {
namespace {

using namespace mirrowen;

struct Player {
  ChildProcess process;
  std::optional<PlayerScript> script;

  explicit Player(const std::string& args = "--playing --fixed-clock", const char* exe = "demo-player.exe") {
    process = ChildProcess::Start(ExePath(exe), args);
    if (process.Started()) script = PlayerScript::Attach(process.Pid());
  }
  bool Ready() const { return script.has_value(); }
  PlayerScript& operator*() { return *script; }
  PlayerScript* operator->() { return &*script; }
};

// A folder of its own under the temporary folder, removed with what it holds.
struct Folder {
  std::wstring path;
  Folder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    path = std::wstring(temp) + L"mirrowenctl-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(GetTickCount64());
    CreateDirectoryW(path.c_str(), nullptr);
  }
  ~Folder() {
    for (const std::wstring& name : Names()) DeleteFileW((path + L"\\" + name).c_str());
    RemoveDirectoryW(path.c_str());
  }
  std::wstring File(const wchar_t* name) const { return path + L"\\" + name; }
  std::vector<std::wstring> Names() const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
      const std::wstring name = found.cFileName;
      if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return names;
  }
};

std::string Narrow(const std::wstring& text) {
  std::string out(text.size() * 3, '\0');
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                                         static_cast<int>(out.size()), nullptr, nullptr);
  out.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return out;
}

// Every command of the table reaches the player once, with its id; a command prints nothing.
TEST(CtlTest, EveryCommandReachesThePlayerOnce) {
  Player player;
  ASSERT_TRUE(player.Ready());
  struct Case {
    const wchar_t* verb;
    std::int32_t status;  // the status the player answers first
    std::uint32_t command;
  };
  const Case cases[] = {
      {L"play", kStatusStopped, PC_PLAY},          {L"pause", kStatusPlaying, PC_PAUSE},
      {L"stop", kStatusPlaying, PC_STOP},          {L"next", kStatusPlaying, PC_NEXT},
      {L"previous", kStatusPlaying, PC_PREVIOUS},  {L"volume-up", kStatusPlaying, PC_VOLUMEUP},
      {L"volume-down", kStatusPlaying, PC_VOLUMEDOWN}, {L"open", kStatusPlaying, PC_OPENFILES},
      {L"play-pause", kStatusPlaying, PC_PAUSE},   {L"play-pause", kStatusPaused, PC_PAUSE},
      {L"play-pause", kStatusStopped, PC_PLAY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.verb) + " at status " + std::to_string(c.status));
    ASSERT_TRUE(player->Reset());
    ASSERT_TRUE(player->SetAnswer(PQ_STATUS, 0, c.status));
    const CtlResult result = RunCtl(c.verb);
    EXPECT_EQ(result.exit, 0u);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    const std::vector<PlayerCommand> commands = player->Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id, c.command);
  }
}

// A command acts on the player, and the status shows what it did (the i686 stage's case).
TEST(CtlTest, ACommandChangesWhatTheStatusShows) {
  Player player("--playing");
  ASSERT_TRUE(player.Ready());
  const CtlResult stop = RunCtl(L"stop", 30000);
  EXPECT_EQ(stop.exit, 0u);
  EXPECT_EQ(stop.err, "");
  const std::vector<PlayerCommand> commands = player->Commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].id, PC_STOP);
  const CtlResult status = RunCtl(L"status", 30000);
  EXPECT_EQ(status.exit, 0u);
  EXPECT_EQ(status.out, "Stopped\r\n");
}

TEST(CtlTest, StatusForEachState) {
  const std::pair<const char*, const char*> cases[] = {
      {"--playing", "Playing\r\n"}, {"--paused", "Paused\r\n"}, {"--stopped", "Stopped\r\n"}};
  for (const auto& [state, text] : cases) {
    Player player(std::string(state) + " --fixed-clock");
    ASSERT_TRUE(player.Ready());
    const CtlResult result = RunCtl(L"status", 30000);
    EXPECT_EQ(result.exit, 0u) << state;
    EXPECT_EQ(result.out, text);
    EXPECT_EQ(result.err, "");
  }
}

// The player's answers set one by one: every key as lines, each key alone, the fallback form and
// the JSON object, read by a strict parser.
TEST(CtlTest, MetadataGivesEveryKey) {
  Player player;
  ASSERT_TRUE(player.Ready());
  const std::tuple<std::int32_t, std::int32_t, std::int32_t> answers[] = {
      {PQ_STATUS, 0, kStatusPlaying}, {PQ_TIME, 0, 187'400}, {PQ_TIME, 1, 3660}, {PQ_INFO, 0, 44},
      {PQ_INFO, 1, 320},              {PQ_INFO, 2, 2},       {PQ_LISTLENGTH, 0, 12}, {PQ_LISTPOS, 0, 6}};
  for (const auto& [id, argument, value] : answers) ASSERT_TRUE(player->SetAnswer(id, argument, value));
  ASSERT_TRUE(player->SetText("7. Intro - Winamp"));

  const CtlResult all = RunCtl(L"metadata");
  EXPECT_EQ(all.exit, 0u);
  EXPECT_EQ(all.out,
            "status: Playing\r\ntitle: Intro\r\nposition: 3:07\r\nlength: 61:00\r\nremaining: 57:53\r\n"
            "position_ms: 187400\r\nlength_s: 3660\r\nbitrate: 320\r\nsamplerate: 44\r\nchannels: 2\r\n"
            "track: 7\r\ntracks: 12\r\nplayer: demo-player.exe\r\n");

  const std::pair<const wchar_t*, const char*> keys[] = {
      {L"status", "Playing"}, {L"title", "Intro"}, {L"position", "3:07"}, {L"length", "61:00"},
      {L"remaining", "57:53"}, {L"position_ms", "187400"}, {L"length_s", "3660"}, {L"bitrate", "320"},
      {L"samplerate", "44"}, {L"channels", "2"}, {L"track", "7"}, {L"tracks", "12"}, {L"player", "demo-player.exe"}};
  for (const auto& [key, value] : keys) {
    const CtlResult one = RunCtl(std::wstring(L"metadata ") + key);
    EXPECT_EQ(one.exit, 0u) << Narrow(key);
    EXPECT_EQ(one.out, std::string(value) + "\r\n") << Narrow(key);
  }

  const std::string expectedJson[][2] = {
      {"status", "Playing"}, {"title", "Intro"}, {"position", "3:07"}, {"length", "61:00"},
      {"remaining", "57:53"}, {"player", "demo-player.exe"}};
  const CtlResult json = RunCtl(L"metadata --json");
  EXPECT_EQ(json.exit, 0u);
  ASSERT_TRUE(json.out.ends_with("\r\n"));
  EXPECT_EQ(json.out.find('\n'), json.out.size() - 1);  // one line
  const auto members = ParseJsonObject(json.out);
  ASSERT_TRUE(members) << json.out;
  EXPECT_EQ(members->size(), 13u);
  for (const auto& [name, value] : expectedJson) {
    EXPECT_EQ(members->at(name).kind, JsonValue::Kind::String) << name;
    EXPECT_EQ(members->at(name).text, value);
  }
  const std::pair<const char*, const char*> numbers[] = {{"position_ms", "187400"}, {"length_s", "3660"},
                                                         {"bitrate", "320"},        {"samplerate", "44"},
                                                         {"channels", "2"},         {"track", "7"},
                                                         {"tracks", "12"}};
  for (const auto& [name, value] : numbers) {
    EXPECT_EQ(members->at(name).kind, JsonValue::Kind::Number) << name;
    EXPECT_EQ(members->at(name).text, value) << name;
  }

  // A stream: no length, no bit rate. Empty, the fallback text, or null.
  ASSERT_TRUE(player->SetAnswer(PQ_TIME, 1, -1));
  ASSERT_TRUE(player->SetAnswer(PQ_INFO, 1, -1));
  const CtlResult fallback = RunCtl(L"metadata -f \"{{title}} [{{length|live}}] {{bitrate}}kbps\"");
  EXPECT_EQ(fallback.exit, 0u);
  EXPECT_EQ(fallback.out, "Intro [live] kbps\r\n");
  const auto stream = ParseJsonObject(RunCtl(L"metadata --json").out);
  ASSERT_TRUE(stream);
  for (const char* name : {"length", "length_s", "remaining", "bitrate"}) {
    EXPECT_EQ(stream->at(name).kind, JsonValue::Kind::Null) << name;
  }
  EXPECT_EQ(stream->at("position_ms").text, "187400");
}

bool AllAscii(const std::string& bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Titles in any script leave as UTF-8 bytes; an unpaired surrogate as U+FFFD; a 64 Ki-character
// title whole. JSON escapes what its grammar asks and every character above U+007F, so its bytes
// are ASCII and read the same in any code page, and stays valid.
TEST(CtlTest, UnicodeTitlesAreUtf8Bytes) {
  Player player;
  ASSERT_TRUE(player.Ready());
  const std::wstring longTitle(65536, L'x');
  struct Case {
    std::wstring text;
    std::string title;
  };
  const Case cases[] = {
      {L"1. \u041F\u0440\u0438\u0432\u0435\u0442 - Winamp", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
      {L"2. \u65E5\u672C\u8A9E \U0001F3B5 - Winamp", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x8E\xB5"},
      {std::wstring(L"3. a") + wchar_t(0xD800) + L"b - Winamp", "a\xEF\xBF\xBD" "b"},
      {std::wstring(L"4. ") + wchar_t(0xDC00) + L" - Winamp", "\xEF\xBF\xBD"},
      {L"5. say \"hi\"\\ \t - Winamp", "say \"hi\"\\ \t"},
      {longTitle, std::string(65536, 'x')},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(player->SetWideText(c.text));
    const CtlResult result = RunCtl(L"metadata title");
    EXPECT_EQ(result.exit, 0u);
    EXPECT_EQ(result.out, c.title + "\r\n") << c.title.substr(0, 40);
    const std::string jsonText = RunCtl(L"metadata title --json").out;
    EXPECT_TRUE(AllAscii(jsonText)) << jsonText.substr(0, 60);
    const auto json = ParseJsonObject(jsonText);
    ASSERT_TRUE(json) << c.title.substr(0, 40);
    EXPECT_EQ(json->at("title").text, c.title);
  }
  // A Unicode argument reaches the program as it was typed.
  ASSERT_TRUE(player->SetWideText(L"1. Song - Winamp"));
  EXPECT_EQ(RunCtl(L"status -f \"\u266B {{title}} \u00E9\"").out, "\xE2\x99\xAB Song \xC3\xA9\r\n");
}

// Exit statuses and their messages; bad usage is refused before anything is sent.
TEST(CtlTest, ExitStatusesAndMessages) {
  {
    const CtlResult none = RunCtl(L"status");
    EXPECT_EQ(none.exit, 1u);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "No player found\r\n");
    EXPECT_EQ(RunCtl(L"next").err, "No player found\r\n");
  }
  Player player;
  ASSERT_TRUE(player.Ready());
  struct Usage {
    const wchar_t* args;
    const char* err;
  };
  const Usage usages[] = {
      {L"status --colour", "mirrowenctl: unknown option '--colour'\r\n"},
      {L"rewind", "mirrowenctl: unknown command 'rewind'\r\n"},
      {L"metadata -f \"{{artist}}\"", "mirrowenctl: unknown key 'artist' in the format\r\n"},
      {L"metadata -f \"{{title\"", "mirrowenctl: unclosed '{{' in the format: '{{title'\r\n"},
      {L"next -o x.txt", "mirrowenctl: '--output' works with status and metadata only\r\n"},
      {L"", "mirrowenctl: no command given (mirrowenctl --help lists them)\r\n"},
  };
  ASSERT_TRUE(player->Reset());
  for (const Usage& usage : usages) {
    const CtlResult result = RunCtl(usage.args);
    EXPECT_EQ(result.exit, 2u) << usage.err;
    EXPECT_EQ(result.err, usage.err);
    EXPECT_EQ(result.out, "");
  }
  EXPECT_EQ(player->QueryCount(), 0u);
  EXPECT_EQ(player->CommandCount(), 0u);

  const CtlResult help = RunCtl(L"--help");
  EXPECT_EQ(help.exit, 0u);
  EXPECT_TRUE(help.out.starts_with("usage: mirrowenctl [OPTIONS] COMMAND\r\n")) << help.out;

  // A player that does not answer: each query and command gives up within its bound.
  ASSERT_TRUE(player->Freeze(8000));
  for (const wchar_t* args : {L"status", L"metadata", L"next", L"play-pause"}) {
    const ULONGLONG start = GetTickCount64();
    const CtlResult hung = RunCtl(args, 6000);
    EXPECT_EQ(hung.exit, 1u) << Narrow(args);
    EXPECT_EQ(hung.err, "The player is not answering\r\n") << Narrow(args);
    EXPECT_EQ(hung.out, "");
    std::printf("%s against a stuck player: exit after %llu ms\n", Narrow(args).c_str(), GetTickCount64() - start);
  }
  WaitUntil([&] { return !player->Frozen(); }, 10000);

  Folder folder;
  const CtlResult missing = RunCtl(L"status -o \"" + folder.File(L"no\\such\\now.txt") + L"\"");
  EXPECT_EQ(missing.exit, 3u);
  EXPECT_TRUE(missing.err.starts_with("Cannot write " + Narrow(folder.File(L"no\\such\\now.txt")) + ": ")) << missing.err;
  EXPECT_GT(missing.err.size(), ("Cannot write " + Narrow(folder.File(L"no\\such\\now.txt")) + ": \r\n").size());
  EXPECT_TRUE(folder.Names().empty());
}

// Two players of different process names: --player picks by name, list shows both.
TEST(CtlTest, PlayerByProcessNameAndList) {
  const std::string copy = ExePath("other-player.exe");
  ASSERT_TRUE(CopyFileA(ExePath("demo-player.exe").c_str(), copy.c_str(), FALSE));
  {
    Player demo("--playing --fixed-clock");
    Player other("--paused --fixed-clock", "other-player.exe");
    ASSERT_TRUE(demo.Ready());
    ASSERT_TRUE(other.Ready());
    ASSERT_TRUE(demo->SetText("1. One - Winamp"));
    ASSERT_TRUE(other->SetText("2. Two - Winamp"));
    EXPECT_EQ(RunCtl(L"status -p other-player").out, "Paused\r\n");
    EXPECT_EQ(RunCtl(L"status --player OTHER-PLAYER.EXE").out, "Paused\r\n");
    EXPECT_EQ(RunCtl(L"status -p demo-player").out, "Playing\r\n");
    const CtlResult nobody = RunCtl(L"status -p winamp");
    EXPECT_EQ(nobody.exit, 1u);
    EXPECT_EQ(nobody.err, "No player found\r\n");
    ASSERT_TRUE(other->Reset());
    ASSERT_TRUE(demo->Reset());
    EXPECT_EQ(RunCtl(L"next -p other-player").exit, 0u);
    EXPECT_EQ(other->CommandCount(), 1u);
    EXPECT_EQ(demo->CommandCount(), 0u);

    const CtlResult list = RunCtl(L"list");
    EXPECT_EQ(list.exit, 0u);
    const std::string one = "demo-player.exe\t" + std::to_string(demo.process.Pid()) + "\tOne\r\n";
    const std::string two = "other-player.exe\t" + std::to_string(other.process.Pid()) + "\tTwo\r\n";
    EXPECT_TRUE(list.out == one + two || list.out == two + one) << list.out;
    EXPECT_EQ(RunCtl(L"list -p other-player").out, two);
  }
  DeleteFileA(copy.c_str());
}

// A follow prints a change once and nothing without one; one empty line when the player goes,
// and the next player's line when it comes.
TEST(CtlTest, FollowPrintsEachChangeOnce) {
  std::optional<Player> player(std::in_place);
  ASSERT_TRUE(player->Ready());
  CtlProcess follow(L"status -F");
  ASSERT_TRUE(follow.Started());
  ASSERT_TRUE(follow.WaitForOut(9, 30000)) << follow.Out();
  EXPECT_EQ(follow.Out(), "Playing\r\n");
  Sleep(Scaled(1500));
  EXPECT_EQ(follow.Out(), "Playing\r\n");
  ASSERT_TRUE((*player)->SetAnswer(PQ_STATUS, 0, kStatusPaused));
  ASSERT_TRUE(follow.WaitForOut(17)) << follow.Out();
  Sleep(Scaled(1000));
  EXPECT_EQ(follow.Out(), "Playing\r\nPaused\r\n");
  player.reset();  // ended
  ASSERT_TRUE(follow.WaitForOut(19)) << follow.Out();
  Sleep(Scaled(600));
  EXPECT_EQ(follow.Out(), "Playing\r\nPaused\r\n\r\n");
  Player next("--stopped --fixed-clock");
  ASSERT_TRUE(next.Ready());
  ASSERT_TRUE(follow.WaitForOut(28, 10000)) << follow.Out();
  EXPECT_EQ(follow.Out(), "Playing\r\nPaused\r\n\r\nStopped\r\n");
  // A reader that went: the next line finds a broken pipe, and the program ends with 0.
  follow.CloseReader();
  ASSERT_TRUE(next->SetAnswer(PQ_STATUS, 0, kStatusPlaying));
  EXPECT_EQ(follow.WaitExit(10000), 0u);
}

// The output file: the text alone in UTF-8 without a BOM, the latest within about a second, the
// stopped text, no temporary file left.
TEST(CtlTest, FollowKeepsTheOutputFile) {
  Player player;
  ASSERT_TRUE(player.Ready());
  ASSERT_TRUE(player->SetWideText(L"1. \u00C9t\u00E9 - Winamp"));
  Folder folder;
  const std::wstring file = folder.File(L"nowplaying.txt");
  CtlProcess follow(L"metadata -F -f \"{{title}}\" -o \"" + file + L"\" --stopped idle");
  ASSERT_TRUE(follow.Started());
  const auto holds = [&](const std::string& text) {
    return WaitUntil([&] { return ReadWholeFile(file) == text; }, 5000);
  };
  EXPECT_TRUE(holds("\xC3\x89t\xC3\xA9")) << ReadWholeFile(file).value_or("(none)");
  for (const char* title : {"Two", "Three"}) {
    ASSERT_TRUE(player->SetText(std::string("1. ") + title + " - Winamp"));
    const ULONGLONG start = GetTickCount64();
    EXPECT_TRUE(holds(title)) << ReadWholeFile(file).value_or("(none)");
    std::printf("the file held \"%s\" %llu ms after the change\n", title, GetTickCount64() - start);
  }
  ASSERT_TRUE(player->SetAnswer(PQ_STATUS, 0, kStatusStopped));
  EXPECT_TRUE(holds("idle"));
  ASSERT_TRUE(player->SetAnswer(PQ_STATUS, 0, kStatusPlaying));
  EXPECT_TRUE(holds("Three"));
  EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"nowplaying.txt"});
  EXPECT_EQ(follow.Out(), "");
}

// A reader that holds the file open without delete sharing: the replace is tried again, and
// succeeds once the reader lets go; held for longer than the retries, exit 3.
TEST(CtlTest, AReaderHoldingTheFileDelaysTheReplace) {
  Player player;
  ASSERT_TRUE(player.Ready());
  Folder folder;
  const std::wstring file = folder.File(L"now.txt");
  const auto hold = [&] {
    return CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
  };
  HANDLE reader = hold();
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  {
    CtlProcess once(L"status -o \"" + file + L"\"");
    ASSERT_TRUE(once.Started());
    Sleep(Scaled(700));
    EXPECT_FALSE(once.WaitExit(0)) << "ended while the file was held";
    CloseHandle(reader);
    EXPECT_EQ(once.WaitExit(5000), 0u);
    EXPECT_EQ(ReadWholeFile(file), "Playing");
  }
  reader = hold();
  const CtlResult held = RunCtl(L"status -o \"" + file + L"\"", 15000);
  CloseHandle(reader);
  EXPECT_EQ(held.exit, 3u);
  EXPECT_TRUE(held.err.starts_with("Cannot write " + Narrow(file) + ": ")) << held.err;
  EXPECT_EQ(ReadWholeFile(file), "Playing");
  EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"now.txt"});
}

const char kElevated[] = "The player runs as administrator; run mirrowenctl as administrator too\r\n";

// The system refuses every send, as towards a player that runs elevated: a one-shot run and a
// command say so and end with 1; a follow says so once and once more when it ends, and the file
// gets the player's text once the sends pass.
TEST(CtlTest, AnElevatedPlayerIsToldApartFromOneThatDoesNotAnswer) {
  Player player;
  ASSERT_TRUE(player.Ready());
  ASSERT_TRUE(player->SetText("1. Intro - Winamp"));
  ProbeHook<SendRefusalBlock> probe("e2e_send_refusal_probe.dll", kSendRefusalBlock);
  ASSERT_NE(probe.Shared(), nullptr);
  SendRefusalBlock& block = *probe.Shared();
  block.refuse = 1;
  const CtlStart refusing{false, true};
  ASSERT_TRUE(player->Reset());
  for (const wchar_t* args : {L"status", L"metadata --json", L"next", L"play-pause"}) {
    const ULONGLONG start = GetTickCount64();
    const CtlResult result = RunCtl(args, 10000, refusing);
    EXPECT_EQ(result.exit, 1u) << Narrow(args);
    EXPECT_EQ(result.err, kElevated) << Narrow(args);
    EXPECT_EQ(result.out, "");
    std::printf("%s refused: exit after %llu ms\n", Narrow(args).c_str(), GetTickCount64() - start);
  }
  EXPECT_EQ(block.patched, 4);
  EXPECT_EQ(player->CommandCount(), 0u);

  Folder folder;
  const std::wstring file = folder.File(L"now.txt");
  CtlProcess follow(L"metadata -F -f \"{{title}}\" -o \"" + file + L"\"", CtlStart{true, true});
  ASSERT_TRUE(follow.Started());
  ASSERT_TRUE(WaitUntil([&] { return block.refused >= 10; }, 10000)) << block.refused;
  EXPECT_EQ(follow.Err(), kElevated);
  EXPECT_EQ(ReadWholeFile(file), std::nullopt);
  block.refuse = 0;
  EXPECT_TRUE(WaitUntil([&] { return ReadWholeFile(file) == "Intro"; }, 5000));
  block.refuse = 1;
  const LONG refused = block.refused;
  ASSERT_TRUE(WaitUntil([&] { return block.refused >= refused + 5; }, 10000));
  EXPECT_EQ(follow.Err(), std::string(kElevated) + kElevated);
  ASSERT_TRUE(follow.CtrlC());
  EXPECT_EQ(follow.WaitExit(10000), 1u);
  EXPECT_EQ(follow.Err(), std::string(kElevated) + kElevated + kElevated);
  EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"now.txt"});
}

// What no retry can mend ends a run at once with exit 3 and one line: a folder as the file, a
// missing folder; one-shot and follow alike, no temporary file left. (Wine moves a file over a
// read-only one, which Windows refuses: that case is the core's alone.)
TEST(CtlTest, AnOutputNoRetryCanMendFailsAtOnce) {
  Player player;
  ASSERT_TRUE(player.Ready());
  Folder folder;
  const std::wstring inner = folder.File(L"inner");
  ASSERT_TRUE(CreateDirectoryW(inner.c_str(), nullptr));
  for (const std::wstring& target : {inner, folder.File(L"no\\such\\now.txt")}) {
    for (const wchar_t* args : {L"status -o \"", L"status -F -o \""}) {
      SCOPED_TRACE(Narrow(args) + Narrow(target));
      const ULONGLONG start = GetTickCount64();
      const CtlResult result = RunCtl(args + target + L"\"", 10000);
      const ULONGLONG took = GetTickCount64() - start;
      EXPECT_EQ(result.exit, 3u);
      const std::string line = "Cannot write " + Narrow(target) + ": ";
      EXPECT_TRUE(result.err.starts_with(line)) << result.err;
      EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;  // one line
      EXPECT_GT(result.err.size(), line.size() + 2);
      EXPECT_LT(took, static_cast<ULONGLONG>(Scaled(1000)));
      std::printf("%s%s: exit 3 after %llu ms\n", Narrow(args).c_str(), Narrow(target).c_str(), took);
      EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"inner"});
    }
  }
  RemoveDirectoryW(inner.c_str());
}

// A reader holding the file in a follow: one line while it lasts and one when it passes; ended
// (Ctrl+C) while a retry runs, no temporary file stays.
TEST(CtlTest, AFollowReportsAHeldFileOnceAndItsEndOnce) {
  Player player;
  ASSERT_TRUE(player.Ready());
  Folder folder;
  const std::wstring file = folder.File(L"now.txt");
  const auto hold = [&] {
    return CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0,
                       nullptr);
  };
  HANDLE reader = hold();
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  CtlProcess follow(L"status -F -o \"" + file + L"\" --stopped idle", CtlStart{true, false});
  ASSERT_TRUE(follow.Started());
  const std::string cannot = "Cannot write " + Narrow(file) + ": ";
  ASSERT_TRUE(WaitUntil([&] { return !follow.Err().empty(); }, 10000));
  Sleep(Scaled(5000));  // two more rounds of retries
  EXPECT_TRUE(follow.Err().starts_with(cannot)) << follow.Err();
  EXPECT_EQ(follow.Err().find('\n'), follow.Err().size() - 1) << follow.Err();
  CloseHandle(reader);
  EXPECT_TRUE(WaitUntil([&] { return ReadWholeFile(file) == "Playing"; }, 5000));
  const std::string again = "Writing " + Narrow(file) + " again\r\n";
  EXPECT_TRUE(WaitUntil([&] { return follow.Err().ends_with(again); }, 5000)) << follow.Err();

  reader = hold();
  ASSERT_TRUE(player->SetAnswer(PQ_STATUS, 0, kStatusPaused));
  Sleep(Scaled(1500));  // a write is in its retries
  EXPECT_TRUE(follow.CtrlC());
  EXPECT_EQ(follow.WaitExit(10000), 0u);
  CloseHandle(reader);
  EXPECT_EQ(ReadWholeFile(file), "Playing");
  EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"now.txt"});
}

// Ended by Ctrl+C or the session ending, a follow leaves the stopped text (empty by default) in
// the file, or the last text with --keep, and no temporary file. The session's end comes as the
// system sends it, to the follow's hidden top-level window. (Wine's console ends its programs at
// once when its window closes, with no close event: that path is not staged.)
TEST(CtlTest, TheEndOfAFollowLeavesTheStoppedTextOrTheLastOne) {
  Player player;
  ASSERT_TRUE(player.Ready());
  ASSERT_TRUE(player->SetText("1. Intro - Winamp"));
  enum class End { CtrlC, SessionEnded };
  struct Case {
    const char* name;
    End end;
    const wchar_t* options;
    std::optional<std::string> left;
  };
  const Case cases[] = {
      {"Ctrl+C", End::CtrlC, L"", ""},
      {"Ctrl+C, --stopped", End::CtrlC, L" --stopped \"off air\"", "off air"},
      {"Ctrl+C, --keep", End::CtrlC, L" --keep", "Intro"},
      {"the session ended", End::SessionEnded, L" --stopped \"off air\"", "off air"},
      {"the session ended, --keep", End::SessionEnded, L" --keep", "Intro"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    const std::wstring file = folder.File(L"now.txt");
    CtlProcess follow(L"metadata -F -f \"{{title}}\" -o \"" + file + L"\"" + c.options, CtlStart{true, false});
    ASSERT_TRUE(follow.Started());
    ASSERT_TRUE(WaitUntil([&] { return ReadWholeFile(file) == "Intro"; }, 10000));
    switch (c.end) {
      case End::CtrlC: ASSERT_TRUE(follow.CtrlC()); break;
      case End::SessionEnded: {
        // As the system does: the question to every top-level window of the process, then the
        // end to each (the process may own others besides its own, an input method's).
        const auto sessionWindow = [&] {
          for (HWND window : follow.TopWindows()) {
            char name[32] = "";
            GetClassNameA(window, name, sizeof name);
            if (lstrcmpA(name, "MirrowenCtlSession") == 0) return true;
          }
          return false;
        };
        ASSERT_TRUE(WaitUntil(sessionWindow));
        const std::vector<HWND> windows = follow.TopWindows();
        for (HWND window : windows) {
          DWORD_PTR answer = 0;
          ASSERT_TRUE(SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_BLOCK, 5000, &answer));
          EXPECT_EQ(answer, 1u);
        }
        for (HWND window : windows) {
          DWORD_PTR answer = 0;
          SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_BLOCK, 10000, &answer);
        }
        break;
      }
    }
    const ULONGLONG asked = GetTickCount64();
    EXPECT_EQ(follow.WaitExit(10000), 0u);
    std::printf("%s: ended %llu ms after\n", c.name, GetTickCount64() - asked);
    EXPECT_EQ(ReadWholeFile(file), c.left);
    EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"now.txt"});
    EXPECT_EQ(follow.Err(), "");
  }
}

}  // namespace
}  // namespace e2e
