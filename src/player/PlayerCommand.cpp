#include "player/PlayerLink.h"
#include "player/PlayerProtocol.h"

namespace mirrowen {
namespace {

// Only these commands can open a dialog in the player (Play opens the file dialog on an empty
// playlist). The right lasts until the user's next input, so passing it with a volume key would
// let the player take the front from a full-screen program.
bool CommandMayOpenDialog(std::uint32_t command) { return command == PC_OPENFILES || command == PC_PLAY; }

}  // namespace

// The system lets the program that took the hot key (or the click) bring a window to the front,
// not the player that receives our message: its dialog would open behind the user's program.
void SendPlayerCommand(PlayerLink& player, PlayerWindow window, std::uint32_t command) {
  if (window == 0) return;
  const std::uint32_t process = player.ProcessOf(window);
  if (process == 0) return;
  if (CommandMayOpenDialog(command)) player.AllowForeground(process);
  player.Command(window, command);
}

}  // namespace mirrowen
