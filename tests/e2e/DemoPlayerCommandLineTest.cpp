// The demo player driven from a command line: a second demo-player.exe with request words sends
// them to the one that runs and ends with a status, starting no player of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "player/PlayerProtocol.h"
#include "support/Harness.h"
#include "testkit/PlayerScript.h"

namespace e2e {
namespace {

using namespace mirrowen;

// Runs demo-player.exe with args to its end: its exit status, or nothing when it did not end.
std::optional<DWORD> Drive(const std::string& args) {
  ChildProcess driver = ChildProcess::Start(ExePath("demo-player.exe"), args);
  if (!driver.Started()) return std::nullopt;
  return driver.WaitExit(10000);
}

std::optional<std::int32_t> Ask(HWND player, std::int32_t queryId, std::int32_t argument) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(player, kPlayerQueryMessage, static_cast<WPARAM>(argument), queryId, SMTO_NORMAL, 2000,
                           &result))
    return std::nullopt;
  return static_cast<std::int32_t>(result);
}

int PlayerWindows() {
  int count = 0;
  for (HWND window = FindWindowA(kPlayerWindowClass, nullptr); window;
       window = FindWindowExA(nullptr, window, kPlayerWindowClass, nullptr))
    ++count;
  return count;
}

class DemoPlayerCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WaitUntil([] { return PlayerWindows() == 0; })) << "a player is left from an earlier test";
  }
  void TearDown() override { player_.Kill(); }

  ::testing::AssertionResult StartPlayer() {
    player_ = ChildProcess::Start(ExePath("demo-player.exe"), "--playing --fixed-clock");
    if (!player_.Started() || !PlayerScript::Attach(player_.Pid()))
      return ::testing::AssertionFailure() << "the player did not come up";
    window_ = FindWindowA(kPlayerWindowClass, nullptr);
    return ::testing::AssertionSuccess();
  }

  ChildProcess player_;
  HWND window_ = nullptr;
};

TEST_F(DemoPlayerCommandLine, TitleStateAndTimesReachTheRunningPlayer) {
  ASSERT_TRUE(StartPlayer());
  EXPECT_EQ(Drive("--title \"3. Harbour Lights - Winamp\" --state paused --time 61000 --length 245"),
            std::optional<DWORD>(0));
  EXPECT_EQ(WideWindowText(window_), L"3. Harbour Lights - Winamp");
  EXPECT_EQ(Ask(window_, PQ_STATUS, 0), std::optional<std::int32_t>(kStatusPaused));
  EXPECT_EQ(Ask(window_, PQ_TIME, 0), std::optional<std::int32_t>(61000));
  EXPECT_EQ(Ask(window_, PQ_TIME, 1), std::optional<std::int32_t>(245));
  EXPECT_EQ(PlayerWindows(), 1) << "the driver started a player of its own";

  EXPECT_EQ(Drive("--answer 124 0 9 --clear-answers --auto-title"), std::optional<DWORD>(0));
  EXPECT_EQ(Ask(window_, PQ_STATUS, 0), std::optional<std::int32_t>(kStatusPlaying));
  EXPECT_EQ(WideWindowText(window_).find(L"- Winamp"), WideWindowText(window_).size() - 8) << "not the track's text";
}

// Bad words end with status 2 and change nothing; a good one with no player to take it, 1.
TEST_F(DemoPlayerCommandLine, BadWordsAndNoPlayerEndWithTheirStatus) {
  EXPECT_EQ(Drive("--state paused"), std::optional<DWORD>(1)) << "no player runs";
  EXPECT_EQ(PlayerWindows(), 0);
  ASSERT_TRUE(StartPlayer());
  const char* bad[] = {"--state", "--state resting", "--time soon", "--time 99999999999", "--answer 104 0",
                       "--title", "--state paused --frobnicate"};
  for (const char* args : bad) {
    EXPECT_EQ(Drive(args), std::optional<DWORD>(2)) << args;
    EXPECT_EQ(Ask(window_, PQ_STATUS, 0), std::optional<std::int32_t>(kStatusPlaying)) << args << " changed the state";
  }
}

}  // namespace
}  // namespace e2e
