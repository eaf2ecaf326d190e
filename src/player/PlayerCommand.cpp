#include "player/PlayerLink.h"

namespace mirrowen {

// The system lets the program that took the hot key (or the click) bring a window to the front,
// not the player that receives our message: its dialog would open behind the user's program.
void SendPlayerCommand(PlayerLink& player, PlayerWindow window, std::uint32_t command) {
  if (window == 0) return;
  const std::uint32_t process = player.ProcessOf(window);
  if (process == 0) return;
  player.AllowForeground(process);
  player.Command(window, command);
}

}  // namespace mirrowen
