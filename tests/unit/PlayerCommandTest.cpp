#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakePlayer.h"
#include "player/PlayerLink.h"
#include "player/PlayerProtocol.h"

namespace mirrowen {
namespace {

using Log = std::vector<std::string>;

// The player's process may take the foreground only before a command that may open a dialog
// (Open File(s), Play), so that the dialog comes up in front; any other command passes nothing on.
TEST(SendPlayerCommandTest, LetsThePlayersProcessComeToTheFrontOnlyBeforeADialogCommand) {
  struct Case {
    std::uint32_t command;
    bool allows;
  };
  const Case cases[] = {{PC_OPENFILES, true}, {PC_PLAY, true},  {PC_PAUSE, false},    {PC_STOP, false},
                        {PC_NEXT, false},     {PC_PREVIOUS, false}, {PC_VOLUMEUP, false}, {PC_VOLUMEDOWN, false}};
  for (const Case& c : cases) {
    test::FakePlayer player;
    SendPlayerCommand(player, 0x1234, c.command);
    Log expected{"process 4660"};
    if (c.allows) expected.push_back("allow 4321");
    expected.push_back("command 4660 " + std::to_string(c.command));
    EXPECT_EQ(player.log, expected) << c.command;
    EXPECT_EQ(CommandMayOpenADialog(c.command), c.allows) << c.command;
  }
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
