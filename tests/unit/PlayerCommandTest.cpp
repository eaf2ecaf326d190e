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
    player.answers[{PQ_LISTLENGTH, 0}] = 3;
    EXPECT_TRUE(SendPlayerCommand(player, 0x1234, c.command));
    Log expected{"process 4660"};
    if (c.allows) expected.insert(expected.end(), {"allow 4321", "query 124 0"});
    if (c.command == PC_OPENFILES) {
      expected.push_back("no wait 4660 " + std::to_string(c.command));
    } else {
      expected.push_back("command 4660 " + std::to_string(c.command));
    }
    EXPECT_EQ(player.log, expected) << c.command;
    EXPECT_EQ(CommandMayOpenADialog(c.command), c.allows) << c.command;
  }
}

// Open File(s), and Play on an empty playlist, open the player's modal dialog: they are handed
// over once, after a query the player answers, and never waited for.
TEST(SendPlayerCommandTest, ADialogCommandIsHandedOverOnceWithoutWaitingAfterAnAnsweredQuery) {
  struct Case {
    const char* name;
    std::uint32_t command;
    std::int32_t entries;
    bool queryGivesUp, noWaitFails, commandGivesUp;
    Log last;  // the calls after "allow 4321"
    bool taken;
  };
  const Case cases[] = {
      {"open", PC_OPENFILES, 5, false, false, false, {"query 124 0", "no wait 4660 40029"}, true},
      {"open, empty list", PC_OPENFILES, 0, false, false, false, {"query 124 0", "no wait 4660 40029"}, true},
      {"play, empty list", PC_PLAY, 0, false, false, false, {"query 124 0", "no wait 4660 40045"}, true},
      {"play", PC_PLAY, 5, false, false, false, {"query 124 0", "command 4660 40045"}, true},
      {"play, hung", PC_PLAY, 5, false, false, true, {"query 124 0", "command 4660 40045"}, false},
      {"open, no answer", PC_OPENFILES, 5, true, false, false, {"query 124 0"}, false},
      {"play, no answer", PC_PLAY, 0, true, false, false, {"query 124 0"}, false},
      {"open, refused", PC_OPENFILES, 5, false, true, false, {"query 124 0", "no wait 4660 40029"}, false},
  };
  for (const Case& c : cases) {
    test::FakePlayer player;
    player.answers[{PQ_LISTLENGTH, 0}] = c.entries;
    if (c.queryGivesUp) player.giveUpAtQuery = 0;
    player.noWaitFails = c.noWaitFails;
    player.commandGivesUp = c.commandGivesUp;
    EXPECT_EQ(SendPlayerCommand(player, 0x1234, c.command), c.taken) << c.name;
    Log expected{"process 4660", "allow 4321"};
    expected.insert(expected.end(), c.last.begin(), c.last.end());
    EXPECT_EQ(player.log, expected) << c.name;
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
