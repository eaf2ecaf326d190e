#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakePlayer.h"
#include "player/PlayerLink.h"
#include "player/PlayerProtocol.h"

namespace mirrowen {
namespace {

using Log = std::vector<std::string>;

// The player's process may take the foreground before every command, so that the dialog a
// command opens comes up in front; a window that is gone gets nothing.
TEST(SendPlayerCommandTest, LetsThePlayersProcessComeToTheFrontBeforeEachCommand) {
  test::FakePlayer player;
  SendPlayerCommand(player, 0x1234, PC_OPENFILES);
  SendPlayerCommand(player, 0x1234, PC_PLAY);
  EXPECT_EQ(player.log, (Log{"process 4660", "allow 4321", "command 4660 40029", "process 4660", "allow 4321",
                             "command 4660 40045"}));
}

TEST(SendPlayerCommandTest, NoWindowOrAGoneOneGetsNothing) {
  test::FakePlayer player;
  SendPlayerCommand(player, 0, PC_PLAY);
  EXPECT_EQ(player.log, Log{});
  player.process = 0;
  SendPlayerCommand(player, 0x1234, PC_PLAY);
  EXPECT_EQ(player.log, Log{"process 4660"});
}

}  // namespace
}  // namespace mirrowen
