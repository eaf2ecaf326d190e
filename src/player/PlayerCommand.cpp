#include "player/PlayerLink.h"
#include "player/PlayerProtocol.h"

namespace mirrowen {
namespace {

// The commands after which the player may open a window of its own: "Open File(s)" its file
// dialog, "Play" on an empty playlist the same dialog. The right to the foreground lasts until
// the user's next input, so passing it with a volume key would let the player take the front
// from a full-screen program.
constexpr std::uint32_t kCommandsThatMayOpenADialog[] = {PC_OPENFILES, PC_PLAY};

// The player shows its file dialog inside the command's handler and returns when the user closes
// it: a send would wait that long, or give up after its bound and take a working player for a
// hung one. Whether Play opens it depends on the playlist, which the player tells at once.
std::optional<bool> OpensADialog(PlayerLink& player, PlayerWindow window, std::uint32_t command) {
  const std::optional<std::int32_t> entries = player.Query(window, 0, PQ_LISTLENGTH);
  if (!entries) return std::nullopt;
  return command == PC_OPENFILES || *entries == 0;
}

}  // namespace

bool CommandMayOpenADialog(std::uint32_t command) {
  for (const std::uint32_t id : kCommandsThatMayOpenADialog) {
    if (id == command) return true;
  }
  return false;
}

// The system lets the program that took the hot key (or the click) bring a window to the front,
// not the player that receives our message: its dialog would open behind the user's program.
// Only a command that may open one passes that right on; any other keeps it where it is.
bool SendPlayerCommand(PlayerLink& player, PlayerWindow window, std::uint32_t command) {
  if (window == 0) return false;
  const std::uint32_t process = player.ProcessOf(window);
  if (process == 0) return false;
  if (!CommandMayOpenADialog(command)) return player.Command(window, command);
  player.AllowForeground(process);
  const std::optional<bool> dialog = OpensADialog(player, window, command);
  if (!dialog) return false;
  return *dialog ? player.CommandWithoutWaiting(window, command) : player.Command(window, command);
}

}  // namespace mirrowen
