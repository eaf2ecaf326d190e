#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakePlayer.h"
#include "player/PlayerLink.h"
#include "player/PlayerProtocol.h"

namespace mirrowen {
namespace {

using Log = std::vector<std::string>;

// The right to take the foreground lasts until the user's next input, so it goes only with the
// commands that can open a dialog in the player: Open File(s), and Play on an empty playlist.
TEST(SendPlayerCommandTest, LetsThePlayerComeToTheFrontOnlyBeforeACommandThatCanOpenADialog) {
  struct Case {
    std::uint32_t command;
    bool allowed;
  };
  const Case cases[] = {{PC_PREVIOUS, false}, {PC_PLAY, true},     {PC_PAUSE, false},    {PC_STOP, false},
                        {PC_NEXT, false},     {PC_OPENFILES, true}, {PC_VOLUMEUP, false}, {PC_VOLUMEDOWN, false}};
  for (const Case& c : cases) {
    test::FakePlayer player;
    SendPlayerCommand(player, 0x1234, c.command);
    const std::string command = "command 4660 " + std::to_string(c.command);
    const Log expected = c.allowed ? Log{"process 4660", "allow 4321", command} : Log{"process 4660", command};
    EXPECT_EQ(player.log, expected) << "command " << c.command;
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
