#include "ui/TrayIconKeeper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace mirrowen {
namespace {

using Log = std::vector<std::string>;

// A shell that answers the question before an add while answers is set, refuses the first
// refusedAdds adds (and any add of an icon that is there), then leaves the next unansweredAdds
// without an answer; a modify is taken only while the icon is there.
class FakeTrayShell : public TrayShell {
 public:
  bool answers = true;
  int refusedAdds = 0;
  int unansweredAdds = 0;
  bool unansweredGoThrough = true;  // false: such an add lands only later
  bool iconThere = false;
  bool timer = false;
  Log log;
  // Run inside the question or the add, as a message sent to the window meanwhile is.
  std::function<void()> duringAsk, duringAdd;

  bool ShellAnswers() override {
    log.push_back("ask");
    if (duringAsk) std::exchange(duringAsk, nullptr)();
    return answers;
  }

  TrayAnswer NotifyIcon(TrayCall call) override {
    switch (call) {
      case TrayCall::Add:
        log.push_back("add");
        if (duringAdd) std::exchange(duringAdd, nullptr)();
        if (refusedAdds > 0) {
          --refusedAdds;
          return TrayAnswer::Refused;
        }
        if (iconThere) return TrayAnswer::Refused;
        if (unansweredAdds > 0) {
          --unansweredAdds;
          iconThere = unansweredGoThrough;
          return TrayAnswer::NoAnswer;
        }
        iconThere = true;
        return TrayAnswer::Taken;
      case TrayCall::Modify:
        log.push_back("modify");
        return iconThere ? TrayAnswer::Taken : TrayAnswer::Refused;
      case TrayCall::Delete:
        log.push_back("delete");
        iconThere = false;
        return TrayAnswer::Taken;
    }
    return TrayAnswer::Refused;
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
  EXPECT_EQ(shell.log, (Log{"ask", "add"}));
  EXPECT_TRUE(keeper.Wanted());
}

// A plain refusal leaves nothing to modify: each try is one add.
TEST(TrayIconKeeperTest, ARefusedAddIsTriedAgainOnEachTickUntilTaken) {
  FakeTrayShell shell;
  shell.refusedAdds = 3;
  TrayIconKeeper keeper(shell);
  keeper.Add();
  EXPECT_EQ(shell.log, (Log{"ask", "add", "timer on"}));
  shell.log.clear();
  keeper.Tick();
  keeper.Tick();
  keeper.Tick();
  keeper.Tick();
  EXPECT_EQ(shell.log, (Log{"ask", "add", "ask", "add", "ask", "add", "timer off"}));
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
  EXPECT_EQ(shell.log, (Log{"ask", "add", "timer on"}));
}

TEST(TrayIconKeeperTest, TheRetryStopsWhenTheStateNoLongerWantsTheIcon) {
  FakeTrayShell shell;
  shell.refusedAdds = 1000;
  TrayIconKeeper keeper(shell);
  keeper.Add();
  keeper.Tick();
  shell.log.clear();
  keeper.Delete();
  EXPECT_FALSE(shell.timer);
  EXPECT_FALSE(keeper.Wanted());
  // No icon ever got there: nothing to delete, and a busy shell is not waited for.
  EXPECT_EQ(shell.log, Log{"timer off"});
  shell.log.clear();
  keeper.Tick();
  keeper.ShellRestarted();
  EXPECT_EQ(shell.log, Log{});
}

// An add that got no answer may have gone through: a modify of the same icon follows, at once and
// after every later refused add, until one is taken.
TEST(TrayIconKeeperTest, AnAddWithoutAnAnswerIsFollowedByAModify) {
  FakeTrayShell shell;
  shell.unansweredAdds = 1;
  TrayIconKeeper keeper(shell);
  keeper.Add();
  EXPECT_EQ(shell.log, (Log{"ask", "add", "modify"}));
  EXPECT_FALSE(shell.timer);
}

// Here the unanswered add lands only after its modify: the next add is refused because the icon
// is there, and the modify after it is taken. A delete leaves no icon to modify.
TEST(TrayIconKeeperTest, AfterAnAddWithoutAnAnswerARefusedAddIsFollowedByAModifyUntilADelete) {
  FakeTrayShell shell;
  shell.unansweredAdds = 1;
  shell.unansweredGoThrough = false;
  TrayIconKeeper keeper(shell);
  keeper.Add();
  EXPECT_EQ(shell.log, (Log{"ask", "add", "modify", "timer on"}));
  shell.iconThere = true;
  shell.log.clear();
  keeper.Tick();
  EXPECT_EQ(shell.log, (Log{"ask", "add", "modify", "timer off"}));
  keeper.Delete();
  shell.refusedAdds = 1;
  shell.log.clear();
  keeper.Add();
  EXPECT_EQ(shell.log, (Log{"ask", "add", "timer on"}));
}

// The shell's calls can keep the window thread waiting for seconds: a shell that does not
// answer the short question first gets no call, and the tick counts as a try.
TEST(TrayIconKeeperTest, AShellThatDoesNotAnswerGetsNoCallUntilItDoes) {
  FakeTrayShell shell;
  shell.answers = false;
  TrayIconKeeper keeper(shell);
  keeper.Add();
  keeper.Tick();
  keeper.Tick();
  EXPECT_EQ(shell.log, (Log{"ask", "timer on", "ask", "ask"}));
  shell.answers = true;
  shell.log.clear();
  keeper.Tick();
  EXPECT_EQ(shell.log, (Log{"ask", "add", "timer off"}));
  EXPECT_TRUE(shell.iconThere);

  FakeTrayShell silent;
  silent.answers = false;
  TrayIconKeeper given(silent);
  given.Add();
  int ticks = 0;
  while (silent.timer && ticks < 100) {
    given.Tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, kTrayRetryTries);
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

// A second start's hand-over, sent while the question or the add waits, shows the window: no icon
// may be left in the tray, and no retry run.
TEST(TrayIconKeeperTest, AWindowShownDuringAnAddLeavesNoIcon) {
  for (const bool duringTheQuestion : {true, false}) {
    SCOPED_TRACE(duringTheQuestion ? "during the question" : "during the add");
    FakeTrayShell shell;
    TrayIconKeeper keeper(shell);
    (duringTheQuestion ? shell.duringAsk : shell.duringAdd) = [&] { keeper.Delete(); };
    keeper.Add();
    EXPECT_FALSE(shell.iconThere);
    EXPECT_FALSE(shell.timer);
    EXPECT_FALSE(keeper.Wanted());
  }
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
  EXPECT_EQ(shell.log, (Log{"ask", "add"}));
  shell.log.clear();
  keeper.Delete();
  EXPECT_EQ(shell.log, Log{"delete"});
  shell.log.clear();
  keeper.ShellRestarted();
  EXPECT_EQ(shell.log, Log{});
}

// A new look (the suspended image and tool tip) goes to an icon the shell holds, by a modify; one
// not there gets it with its add, and a shell that does not answer gets no call.
TEST(TrayIconKeeperTest, ANewLookModifiesOnlyAnIconTheShellHolds) {
  struct Case {
    const char* name;
    int refusedAdds;
    bool deleted;
    bool answers;
    Log log;
  };
  const Case cases[] = {
      {"the icon there", 0, false, true, {"ask", "modify"}},
      {"the shell busy", 0, false, false, {"ask"}},
      {"refused, the retry running", 1, false, true, {}},
      {"the window shown: no icon wanted", 0, true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTrayShell shell;
    shell.refusedAdds = c.refusedAdds;
    TrayIconKeeper keeper(shell);
    keeper.Add();
    if (c.deleted) keeper.Delete();
    shell.answers = c.answers;
    shell.log.clear();
    keeper.Restyle();
    EXPECT_EQ(shell.log, c.log);
  }
}

}  // namespace
}  // namespace mirrowen
