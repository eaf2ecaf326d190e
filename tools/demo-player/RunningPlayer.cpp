/*
 * Turns a command line into requests for a player that is already running. The words are split and
 * parsed first, so a bad word anywhere means nothing is sent. The encoded requests then go one by
 * one, in order, to a window found by its class, and the first one not answered with kReplyOk ends
 * the run.
 */
#include "RunningPlayer.h"

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "ScriptCommandLine.h"
#include "ScriptProtocol.h"
#include "player/PlayerProtocol.h"

namespace demoplayer {
namespace {

// A GUI program has no console of its own: the message goes where its standard error was sent.
void Tell(const std::string& message) {
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  // Without a usable standard error the message is dropped, and the exit status alone tells the
  // outcome.
  if (error == nullptr || error == INVALID_HANDLE_VALUE) return;
  const std::string line = "demo-player: " + message + "\r\n";
  DWORD written = 0;
  WriteFile(error, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

std::vector<std::u16string> Words(const wchar_t* commandLine) {
  std::vector<std::u16string> words;
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(commandLine, &count);
  if (argv == nullptr) return words;
  // Starts at 1 because argv[0] is the program's own name.
  for (int i = 1; i < count; ++i) words.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
  LocalFree(argv);
  return words;
}

}  // namespace

std::optional<int> DriveRunningPlayer(const wchar_t* commandLine) {
  const std::optional<ScriptCommands> commands = ParseScriptCommands(Words(commandLine));
  if (!commands) return std::nullopt;
  if (!commands->Error.empty()) {
    Tell(commands->Error);
    return 2;
  }
  HWND player = FindWindowA(mirrowen::kPlayerWindowClass, nullptr);
  if (player == nullptr) {
    Tell("no demo player is running");
    return 1;
  }
  for (const std::vector<std::uint8_t>& request : commands->Requests) {
    COPYDATASTRUCT data{};
    data.dwData = kScriptMagic;
    data.cbData = static_cast<DWORD>(request.size());
    data.lpData = const_cast<std::uint8_t*>(request.data());
    DWORD_PTR reply = 0;
    // Each request gets its own 2000 ms limit. Requests taken before a failure are not undone, so
    // status 1 can leave the player partly changed.
    if (!SendMessageTimeoutA(player, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 2000, &reply) ||
        static_cast<std::int32_t>(reply) != kReplyOk) {
      Tell("the player refused a request or did not answer");
      return 1;
    }
  }
  return 0;
}

}  // namespace demoplayer
