#include "ui/TrayIconKeeper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace mirrowen {
namespace {

using Log = std::vector<std::string>;

// A shell that refuses the first refusedAdds adds; a modify is taken only while the icon is there.
class FakeTrayShell : public TrayShell {
 public:
  int refusedAdds = 0;
  bool iconThere = false;
  bool timer = false;
  Log log;

  bool NotifyIcon(TrayCall call) override {
    switch (call) {
      case TrayCall::Add:
        log.push_back("add");
        if (refusedAdds > 0) {
          --refusedAdds;
          return false;
        }
        iconThere = true;
        return true;
      case TrayCall::Modify:
        log.push_back("modify");
        return iconThere;
      case TrayCall::Delete:
        log.push_back("delete");
        iconThere = false;
        return true;
    }
    return false;
  }

  void SetRetryTimer(bool running) override {
    log.push_back(running ? "timer on" : "timer off");
    timer = running;
  }
};

TEST(TrayIconKeeperTest, ATakenAddStartsNoRetry) {
  FakeTrayShell shell;
  TrayIconKeeper keeper(shell);
  keeper.Add();
  keeper.Tick();
  EXPECT_EQ(shell.log, Log{"add"});
  EXPECT_TRUE(keeper.Wanted());
}

TEST(TrayIconKeeperTest, ARefusedAddIsTriedAgainOnEachTickUntilTaken) {
  FakeTrayShell shell;
  shell.refusedAdds = 3;
  TrayIconKeeper keeper(shell);
  keeper.Add();
  EXPECT_EQ(shell.log, (Log{"add", "modify", "timer on"}));
  shell.log.clear();
  keeper.Tick();
  keeper.Tick();
  keeper.Tick();
  keeper.Tick();
  EXPECT_EQ(shell.log, (Log{"add", "modify", "add", "modify", "add", "timer off"}));
  EXPECT_TRUE(shell.iconThere);
}

// Every 2 s for a minute: 30 tries after the first refusal, then the timer stops.
TEST(TrayIconKeeperTest, AShellThatNeverTakesItIsGivenUpAfterAMinute) {
  FakeTrayShell shell;
  shell.refusedAdds = 1000;
  TrayIconKeeper keeper(shell);
  keeper.Add();
  int ticks = 0;
  while (shell.timer && ticks < 100) {
    keeper.Tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, kTrayRetryTries);
  EXPECT_EQ(kTrayRetryTries * kTrayRetryIntervalMs, 60000u);
  shell.log.clear();
  keeper.Tick();
  EXPECT_EQ(shell.log, Log{});
  // The state still wants it: a later add (the next minimize) starts again.
  keeper.Add();
  EXPECT_EQ(shell.log, (Log{"add", "modify", "timer on"}));
}

TEST(TrayIconKeeperTest, TheRetryStopsWhenTheStateNoLongerWantsTheIcon) {
  FakeTrayShell shell;
  shell.refusedAdds = 1000;
  TrayIconKeeper keeper(shell);
  keeper.Add();
  keeper.Tick();
  keeper.Delete();
  EXPECT_FALSE(shell.timer);
  EXPECT_FALSE(keeper.Wanted());
  shell.log.clear();
  keeper.Tick();
  keeper.ShellRestarted();
  EXPECT_EQ(shell.log, Log{});
}

// An add that timed out but went through: the next add is refused, the modify taken.
TEST(TrayIconKeeperTest, AnAddRefusedBecauseTheIconIsThereIsNoRefusal) {
  FakeTrayShell shell;
  shell.iconThere = true;
  shell.refusedAdds = 1;
  TrayIconKeeper keeper(shell);
  keeper.Add();
  EXPECT_EQ(shell.log, (Log{"add", "modify"}));
  EXPECT_FALSE(shell.timer);
}

// A second refused add while a retry runs keeps the count: the minute runs from the first refusal.
TEST(TrayIconKeeperTest, ARefusedAddDuringTheRetryKeepsItsMinute) {
  FakeTrayShell shell;
  shell.refusedAdds = 1000;
  TrayIconKeeper keeper(shell);
  keeper.Add();
  for (int i = 0; i < 10; ++i) keeper.Tick();
  keeper.Add();
  int ticks = 0;
  while (shell.timer && ticks < 100) {
    keeper.Tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, kTrayRetryTries - 10);
  EXPECT_EQ(std::count(shell.log.begin(), shell.log.end(), "timer on"), 1);
}

TEST(TrayIconKeeperTest, ARestartedShellGetsTheIconOnlyWhileTheStateWantsIt) {
  FakeTrayShell shell;
  TrayIconKeeper keeper(shell);
  keeper.ShellRestarted();
  EXPECT_EQ(shell.log, Log{});
  keeper.Add();
  shell.iconThere = false;  // the new notification area has none
  shell.log.clear();
  keeper.ShellRestarted();
  EXPECT_EQ(shell.log, Log{"add"});
  keeper.Delete();
  shell.log.clear();
  keeper.ShellRestarted();
  EXPECT_EQ(shell.log, Log{});
}

}  // namespace
}  // namespace mirrowen
