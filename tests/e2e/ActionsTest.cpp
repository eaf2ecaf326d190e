#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "player/PlayerProtocol.h"
#include "support/Harness.h"
#include "support/Menu.h"
#include "support/MirrowenFixture.h"
#include "support/Tray.h"

namespace e2e {
namespace {

using namespace mirrowen;

struct Action {
  int hotKeyId;
  const char* caption;
  std::uint32_t command;
};

constexpr Action kActions[] = {
    {1, "Previous", PC_PREVIOUS}, {2, "Play", PC_PLAY},       {3, "Pause", PC_PAUSE},
    {4, "Stop", PC_STOP},         {5, "Next", PC_NEXT},       {6, "Open File(s)", PC_OPENFILES},
    {7, "Up", PC_VOLUMEUP},       {8, "Down", PC_VOLUMEDOWN},
};

std::vector<std::uint32_t> AllCommands() {
  std::vector<std::uint32_t> ids;
  for (const Action& action : kActions) ids.push_back(action.command);
  return ids;
}

class ActionsTest : public MirrowenTest {
 protected:
  std::vector<std::uint32_t> ReceivedCommands() const {
    std::vector<std::uint32_t> ids;
    for (const PlayerCommand& command : script_->Commands()) ids.push_back(command.id);
    return ids;
  }

  // The commands that came for what was clicked and posted so far, count of them expected. A
  // trailing hot key is handled after everything posted before it, so once its command has come,
  // nothing earlier is still on its way; it is left out of the result.
  std::vector<std::uint32_t> CommandsSettled(std::size_t count) {
    PostHotKey(kSentinelId);
    script_->WaitForCommands(count + 1, 5000);
    WaitUntil([&] { return !script_->Commands().empty() && script_->Commands().back().id == kSentinelCommand; },
              3000);
    std::vector<std::uint32_t> ids = ReceivedCommands();
    if (!ids.empty() && ids.back() == kSentinelCommand) ids.pop_back();
    return ids;
  }

  static constexpr WPARAM kSentinelId = 4;
  static constexpr std::uint32_t kSentinelCommand = PC_STOP;

  void PostHotKey(WPARAM id) { PostMessageA(form_, WM_HOTKEY, id, 0); }

};

TEST_F(ActionsTest, EachButtonSendsItsCommandOnce) {
  ASSERT_TRUE(StartBoth());
  ASSERT_TRUE(ShowFromTray());
  for (const Action& action : kActions) {
    HWND button = FindChild(form_, "BUTTON", action.caption);
    ASSERT_NE(button, nullptr) << "no button \"" << action.caption << "\"";
    DWORD_PTR ignored = 0;
    ASSERT_TRUE(SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored));
  }
  EXPECT_EQ(CommandsSettled(8), AllCommands());
  for (const PlayerCommand& command : script_->Commands()) EXPECT_EQ(command.lParam, 0);
}

TEST_F(ActionsTest, HotKeyMessagesActLikeTheirButtonsAndOtherIdsDoNothing) {
  ASSERT_TRUE(StartBoth());
  PostHotKey(0);
  for (const Action& action : kActions) {
    PostHotKey(static_cast<WPARAM>(action.hotKeyId));
    PostHotKey(9);
  }
  PostHotKey(100);
  PostHotKey(0x100000001ull);  // only the low 32 bits are the id: 1
  std::vector<std::uint32_t> expected = AllCommands();
  expected.push_back(PC_PREVIOUS);
  EXPECT_EQ(CommandsSettled(9), expected);
  EXPECT_FALSE(Shown()) << "hot keys act from the tray";
}

TEST_F(ActionsTest, AHotKeyWhileTheTrayMenuIsOpenActsOnce) {
  ASSERT_TRUE(StartBoth());
  PostTrayMessage(form_, WM_RBUTTONUP);
  HWND menu = WaitForPopupMenu(mirrowen_.Pid());
  ASSERT_NE(menu, nullptr);
  PostHotKey(3);
  EXPECT_TRUE(script_->WaitForCommands(1, 3000)) << "no command while the menu is open";
  DismissPopupMenu(menu);
  ASSERT_TRUE(WaitPopupMenuClosed(mirrowen_.Pid()));
  EXPECT_EQ(CommandsSettled(1), std::vector<std::uint32_t>{PC_PAUSE});
}

TEST_F(ActionsTest, AHotKeyWhileTheAboutBoxIsOpenActsOnce) {
  ASSERT_TRUE(StartBoth());
  ASSERT_TRUE(OpenAbout());
  HWND about = about_;
  PostHotKey(5);
  EXPECT_TRUE(script_->WaitForCommands(1, 3000)) << "no command while the about box is open";
  PostMessageA(about, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(about); }));
  EXPECT_EQ(CommandsSettled(1), std::vector<std::uint32_t>{PC_NEXT});
}

TEST_F(ActionsTest, WithoutAPlayerActionsGoNowhereAndNothingBreaks) {
  ASSERT_TRUE(StartMirrowen());
  ASSERT_TRUE(ShowFromTray());
  for (const Action& action : kActions) {
    HWND button = FindChild(form_, "BUTTON", action.caption);
    ASSERT_NE(button, nullptr) << "no button \"" << action.caption << "\"";
    DWORD_PTR ignored = 0;
    EXPECT_TRUE(SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored));
    PostHotKey(static_cast<WPARAM>(action.hotKeyId));
  }
  // A player that turns up afterwards gets nothing that was meant for no one.
  ASSERT_TRUE(StartPlayer());
  ASSERT_TRUE(WaitPolled());
  EXPECT_EQ(CommandsSettled(0), std::vector<std::uint32_t>{});
  EXPECT_TRUE(mirrowen_.Running());
  EXPECT_TRUE(Shown());
  EXPECT_EQ(FindTopWindow("#32770", mirrowen_.Pid()), nullptr) << "an error box came up";
}

// Slot 2 (Play) on Ctrl+Alt+P, switched on.
const std::vector<std::uint8_t> kPlayOnCtrlAltP{0, 'P', 0, 0, 0, 0, 0, 0, 0x03, 0, 0, 0, 0x02, 0};

// The poll stops while the window sits in the tray; a press still reaches the player that runs.
TEST_F(ActionsTest, MinimizedToTrayAPressReachesThePlayerThatRunsNow) {
  ASSERT_TRUE(WriteSettings(kPlayOnCtrlAltP));
  ASSERT_TRUE(StartBoth());
  ASSERT_TRUE(ShowFromTray());
  ASSERT_TRUE(MinimizeToTray());

  // The player restarts: a new window that no poll has seen.
  script_.reset();
  player_.Kill();
  ASSERT_TRUE(StartPlayer());
  SendChord({VK_CONTROL, VK_MENU, 'P'});
  EXPECT_EQ(CommandsSettled(1), std::vector<std::uint32_t>{PC_PLAY});
  // Play asks the list's length itself (an empty list opens a dialog); the poll asks the status.
  EXPECT_EQ(script_->QueryCount(PQ_STATUS), 0u) << "the poll ran in the tray";

  // No player at all: the press goes nowhere and holds nothing up. The show is handled after it.
  script_.reset();
  player_.Kill();
  ASSERT_TRUE(WaitUntil([] { return FindWindowA("Winamp v1.x", nullptr) == nullptr; }));
  const ULONGLONG pressedAt = GetTickCount64();
  SendChord({VK_CONTROL, VK_MENU, 'P'});
  ASSERT_TRUE(ShowFromTray());
  std::printf("no player: the window came up %llu ms after the press\n", GetTickCount64() - pressedAt);
  ASSERT_TRUE(StartPlayer());
  ASSERT_TRUE(WaitPolled());
  EXPECT_EQ(CommandsSettled(0), std::vector<std::uint32_t>{});
}

// A second player starts while the window is in the tray: the polled one is still a player and
// keeps the commands; shown again, the poll's look-up decides, as before.
TEST_F(ActionsTest, APolledPlayerThatStillRunsKeepsTheCommands) {
  ASSERT_TRUE(WriteSettings(kPlayOnCtrlAltP));
  ASSERT_TRUE(StartBoth());
  ASSERT_TRUE(ShowFromTray());
  ASSERT_TRUE(MinimizeToTray());

  ChildProcess second = ChildProcess::Start(ExePath("demo-player.exe"), "--stopped --fixed-clock");
  ASSERT_TRUE(second.Started());
  HWND secondWnd = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (secondWnd = FindTopWindow("Winamp v1.x", second.Pid())) != nullptr; }));
  std::optional<PlayerScript> secondScript = PlayerScript::Attach(second.Pid());
  ASSERT_TRUE(secondScript);
  // Else a look-up would not tell the two apart.
  ASSERT_EQ(FindWindowA("Winamp v1.x", nullptr), secondWnd) << "the new player is not the one a look-up finds";

  SendChord({VK_CONTROL, VK_MENU, 'P'});
  EXPECT_EQ(CommandsSettled(1), std::vector<std::uint32_t>{PC_PLAY});
  EXPECT_EQ(secondScript->Commands().size(), 0u);

  ASSERT_TRUE(ShowFromTray());
  ASSERT_TRUE(WaitUntil([&] { return secondScript->QueryCount() > 0; })) << "the poll did not find the new player";
  ASSERT_TRUE(script_->Reset());
  SendChord({VK_CONTROL, VK_MENU, 'P'});
  EXPECT_TRUE(secondScript->WaitForCommands(1));
  EXPECT_EQ(secondScript->Commands().at(0).id, PC_PLAY);
  EXPECT_EQ(script_->Commands().size(), 0u);
  secondScript.reset();
  second.Kill();
}

}  // namespace
}  // namespace e2e
