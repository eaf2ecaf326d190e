/*
 * Runs Mirrowen against a scripted player and compares the text of its panel labels with what the
 * player's answers should give. A test with a player scripts the answers, starts Mirrowen, looks
 * up the labels and then waits for a full tick, so that the texts it reads come from those
 * answers. That order matters: the wait reads the playlist label and expects the scripted list
 * position. Later steps change single answers, take the player away, freeze it or have its queries
 * refused, and check which labels change and which keep their text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "player/PlayerProtocol.h"
#include "support/Harness.h"
#include "support/MirrowenFixture.h"
#include "support/ProbeHook.h"
#include "support/SendRefusalProbe.h"

namespace e2e {
namespace {

using namespace mirrowen;

// Parentheses, not braces: {34, '_'} would make a string of two characters instead of 34
// underscores.
const std::string kTitleAtStart(34, '_');

class StatusTest : public MirrowenTest {
 protected:
  // The window's children appear just after the window itself.
  ::testing::AssertionResult FindLabels() {
    if (auto found = FindPanel(); !found) return found;
    glyph_ = panel_->Glyph();
    time_ = panel_->Time();
    title_ = panel_->Title();
    stream_ = panel_->Stream();
    playlist_ = panel_->Playlist();
    return ::testing::AssertionSuccess();
  }

  // Answers that make a playing track: 128 kbps, 44 kHz, stereo, 83.456 s into 245 s, entry 3 of 12.
  void ScriptTrack(std::int32_t status) {
    // The second argument is the query's own argument, the third the answer. For PQ_INFO, 0 is the
    // sample rate, 1 the bit rate and 2 the channel count, which give "128 kbps 44 kHz Stereo".
    ASSERT_TRUE(script_->SetAnswer(PQ_INFO, 0, 44));
    ASSERT_TRUE(script_->SetAnswer(PQ_INFO, 1, 128));
    ASSERT_TRUE(script_->SetAnswer(PQ_INFO, 2, 2));
    // The length is in seconds but the position in milliseconds: 83456 ms shows as 01:23, and 245
    // - 83 = 162 s remaining as 02:42.
    ASSERT_TRUE(script_->SetAnswer(PQ_TIME, 1, 245));
    ASSERT_TRUE(script_->SetAnswer(PQ_TIME, 0, 83456));
    // The position counts from 0, so 2 shows as entry 3; WaitFullTick relies on it.
    ASSERT_TRUE(script_->SetAnswer(PQ_LISTPOS, 0, 2));
    // The title label drops the "7." and the " - Winamp" but keeps the blank after the dot: "
    // Intro".
    ASSERT_TRUE(script_->SetText("7. Intro - Winamp"));
    ASSERT_TRUE(script_->SetAnswer(PQ_STATUS, 0, status));
  }

  // Every branch writes the playlist line last; a length not seen before marks a tick that has
  // run to its end with the answers set before it.
  ::testing::AssertionResult WaitFullTick() {
    // Raised before use, so the first call in a test waits for "3 / 101" and the next for "3 /
    // 102"; a text left by an earlier tick cannot match.
    const std::int32_t length = ++listLength_;
    if (!script_->SetAnswer(PQ_LISTLENGTH, 0, length)) return ::testing::AssertionFailure() << "player refused";
    const std::string expected = "3 / " + std::to_string(length);
    if (!WaitUntil([&] { return WindowText(playlist_) == expected; }, 3000)) {
      return ::testing::AssertionFailure() << "playlist line stays \"" << WindowText(playlist_) << "\", not \""
                                           << expected << "\"";
    }
    return ::testing::AssertionSuccess();
  }

  // Null until FindLabels has run. The windows belong to Mirrowen, so nothing here destroys them.
  HWND glyph_ = nullptr;
  HWND time_ = nullptr;
  HWND title_ = nullptr;
  HWND stream_ = nullptr;
  HWND playlist_ = nullptr;
  std::int32_t listLength_ = 100;
};

TEST_F(StatusTest, WithoutAPlayerThePanelShowsNoPlayer) {
  ASSERT_TRUE(StartMirrowen());
  ASSERT_TRUE(FindLabels());
  // The glyph starts as "4", so "+" shows that a tick has found no player; the title must still
  // have its starting text after it.
  EXPECT_TRUE(WaitUntil([&] { return WindowText(glyph_) == "+"; }, 3000)) << "glyph " << WindowText(glyph_);
  EXPECT_EQ(WindowText(stream_), "");
  EXPECT_EQ(WindowText(time_), "00:00");
  EXPECT_EQ(WindowText(playlist_), "0 / 0");
  EXPECT_EQ(WindowText(title_), kTitleAtStart);
  EXPECT_FALSE(Shown()) << "the poll runs while the window is hidden";
}

TEST_F(StatusTest, PlayerThatGoesAwayLeavesTheTitleAndResetsTheRest) {
  ASSERT_TRUE(StartPlayer());
  ScriptTrack(kStatusPlaying);
  ASSERT_TRUE(StartMirrowen());
  ASSERT_TRUE(FindLabels());
  ASSERT_TRUE(WaitFullTick());
  ASSERT_EQ(WindowText(title_), " Intro");

  script_.reset();
  player_.Kill();
  // With script_ gone WaitFullTick cannot be used. The playlist line is written last, so "0 / 0"
  // there means the other labels are already done.
  EXPECT_TRUE(WaitUntil([&] { return WindowText(playlist_) == "0 / 0"; }, 3000));
  EXPECT_EQ(WindowText(glyph_), "+");
  EXPECT_EQ(WindowText(stream_), "");
  EXPECT_EQ(WindowText(time_), "00:00");
  EXPECT_EQ(WindowText(title_), " Intro");
}

// The texts expected for one player status. An empty string expects an empty label, unlike
// nullptr.
struct BranchCase {
  const char* name;
  std::int32_t status;
  const char* stream;
  const char* time;
  const char* title;  // nullptr: the title is left as it was at start
  const char* glyph;  // nullptr: the glyph is left as it was at start
};

class StatusBranchTest : public StatusTest, public ::testing::WithParamInterface<BranchCase> {};

TEST_P(StatusBranchTest, EachStatusWritesItsLabels) {
  const BranchCase& c = GetParam();
  ASSERT_TRUE(StartPlayer());
  // The status is set before Mirrowen starts, so no earlier tick with another status can have
  // written the title or glyph that a nullptr case expects untouched.
  ScriptTrack(c.status);
  ASSERT_TRUE(StartMirrowen());
  ASSERT_TRUE(FindLabels());
  ASSERT_TRUE(WaitFullTick());
  EXPECT_EQ(WindowText(stream_), c.stream);
  EXPECT_EQ(WindowText(time_), c.time);
  EXPECT_EQ(WindowText(title_), c.title ? c.title : kTitleAtStart);
  EXPECT_EQ(WindowText(glyph_), c.glyph ? c.glyph : "4");
}

// The names become part of the test names, where googletest takes no blanks or signs, hence
// "StatusMinusOne". 2 and -1 are statuses outside playing, paused and stopped, and take the error
// branch.
INSTANTIATE_TEST_SUITE_P(
    Branches, StatusBranchTest,
    ::testing::Values(BranchCase{"Playing", 1, "128 kbps 44 kHz Stereo", " 01:23", " Intro", "4"},
                      BranchCase{"Paused", 3, "0 kbps 0 kHz", " 01:23", nullptr, ";"},
                      BranchCase{"Stopped", 0, "", " 01:23", " Intro", "<"},
                      BranchCase{"StatusTwo", 2, "Error!", "00:00", nullptr, nullptr},
                      BranchCase{"StatusMinusOne", -1, "Error!", "00:00", nullptr, nullptr}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(StatusTest, ErrorAfterAStateKeepsGlyphAndTitle) {
  ASSERT_TRUE(StartPlayer());
  ScriptTrack(kStatusStopped);
  ASSERT_TRUE(StartMirrowen());
  ASSERT_TRUE(FindLabels());
  ASSERT_TRUE(WaitFullTick());
  // "<" differs from the starting "4", so finding it again below proves that the error keeps the
  // glyph and does not reset it.
  ASSERT_EQ(WindowText(glyph_), "<");

  ASSERT_TRUE(script_->SetAnswer(PQ_STATUS, 0, 2));
  ASSERT_TRUE(WaitFullTick());
  EXPECT_EQ(WindowText(stream_), "Error!");
  EXPECT_EQ(WindowText(time_), "00:00");
  EXPECT_EQ(WindowText(glyph_), "<");
  EXPECT_EQ(WindowText(title_), " Intro");
}

TEST_F(StatusTest, AMissingTimeLeavesTheTimeLabel) {
  ASSERT_TRUE(StartPlayer());
  ScriptTrack(kStatusPlaying);
  ASSERT_TRUE(StartMirrowen());
  ASSERT_TRUE(FindLabels());
  ASSERT_TRUE(WaitFullTick());
  ASSERT_EQ(WindowText(time_), " 01:23");

  // No position while playing: the time stays. No length is a stream: its elapsed time.
  const std::pair<std::int32_t, const char*> cases[] = {{0, " 01:23"}, {1, " 02:05"}};
  // The order counts: "no position" must come first, while the label still reads 01:23, because
  // the second case moves it to 02:05 (125000 ms).
  for (const auto& [argument, time] : cases) {
    SCOPED_TRACE(argument == 0 ? "no position" : "no length");
    // Both answers are set anew in each pass, since the pass before left one of them at -1; then
    // the one under test is taken away.
    ASSERT_TRUE(script_->SetAnswer(PQ_TIME, 0, 125000));
    ASSERT_TRUE(script_->SetAnswer(PQ_TIME, 1, 245));
    ASSERT_TRUE(script_->SetAnswer(PQ_TIME, argument, -1));
    ASSERT_TRUE(WaitFullTick());
    EXPECT_EQ(WindowText(time_), time);
    EXPECT_EQ(WindowText(stream_), "128 kbps 44 kHz Stereo");
  }
}

TEST_F(StatusTest, ClickingTheTimeSwitchesBetweenElapsedAndRemaining) {
  ASSERT_TRUE(StartPlayer());
  ScriptTrack(kStatusPlaying);
  ASSERT_TRUE(StartMirrowen());
  ASSERT_TRUE(ShowFromTray());
  ASSERT_TRUE(FindLabels());
  ASSERT_TRUE(WaitFullTick());
  ASSERT_EQ(WindowText(time_), " 01:23");

  // Two clicks at places far apart, so that the second is not taken for a double click.
  RECT place{};
  // Screen coordinates, as the clicks need them; each click lands 4 pixels inside one end of the
  // label.
  GetWindowRect(time_, &place);
  const int middle = (place.top + place.bottom) / 2;
  ClickAt({place.left + 4, middle});
  EXPECT_TRUE(WaitUntil([&] { return WindowText(time_) == "-02:42"; }, 3000)) << WindowText(time_);
  ClickAt({place.right - 4, middle});
  EXPECT_TRUE(WaitUntil([&] { return WindowText(time_) == " 01:23"; }, 3000)) << WindowText(time_);
}

TEST_F(StatusTest, AHungPlayerDoesNotFreezeMirrowenAndThePanelRecovers) {
  ASSERT_TRUE(StartPlayer());
  ScriptTrack(kStatusPlaying);
  ASSERT_TRUE(StartMirrowen());
  ASSERT_TRUE(FindLabels());
  ASSERT_TRUE(WaitFullTick());
  ASSERT_EQ(WindowText(stream_), "128 kbps 44 kHz Stereo");

  constexpr DWORD kFreezeMs = 7000;
  ASSERT_TRUE(script_->Freeze(kFreezeMs));
  int stuck = 0;
  bool showedError = false;
  // Until the player answers again, Mirrowen must answer within a second every time.
  WaitUntil([&] {
    DWORD_PTR ignored = 0;
    // WM_NULL does nothing in the receiver, so a reply only shows that the window's thread still
    // handles messages. A result of 0 counts as one stuck moment.
    if (!SendMessageTimeoutA(form_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &ignored)) ++stuck;
    // Remembered once seen, because the error text may be gone again by the time the loop ends.
    if (WindowText(stream_) == "Error!") showedError = true;
    return !script_->Frozen();
  }, kFreezeMs + 5000, 100);
  EXPECT_EQ(stuck, 0) << "Mirrowen stopped answering while the player was stuck";
  EXPECT_TRUE(showedError) << "the panel never showed the silent player";
  EXPECT_TRUE(WaitUntil([&] { return WindowText(stream_) == "128 kbps 44 kHz Stereo"; }, 5000))
      << "not recovered: " << WindowText(stream_);
}

// The system refuses every query, as towards a player that runs elevated: the stream line says
// so for as long as it refuses, then shows the stream again.
TEST_F(StatusTest, AnElevatedPlayerIsNamedWhereTheStreamLineStands) {
  ASSERT_TRUE(StartPlayer());
  ScriptTrack(kStatusPlaying);
  ASSERT_TRUE(StartMirrowen());
  ASSERT_TRUE(FindLabels());
  ASSERT_TRUE(WaitFullTick());
  ASSERT_EQ(WindowText(stream_), "128 kbps 44 kHz Stereo");

  ProbeHook<SendRefusalBlock> probe("e2e_send_refusal_probe.dll", kSendRefusalBlock);
  ASSERT_NE(probe.Shared(), nullptr);
  SendRefusalBlock& block = *probe.Shared();
  // Set before the hook goes in, so that refusal is already on when the probe takes over the
  // import.
  block.refuse = 1;
  ASSERT_TRUE(probe.Install(WH_GETMESSAGE, kSendRefusalHook, GetWindowThreadProcessId(form_, nullptr)));
  // A WH_GETMESSAGE hook runs when the thread fetches a posted message; this one makes sure there
  // is one to fetch.
  PostMessageA(form_, WM_NULL, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return block.patched == 1; })) << "the probe did not take Mirrowen's import";
  EXPECT_TRUE(WaitUntil([&] { return WindowText(stream_) == "Player runs as administrator"; }, 5000))
      << WindowText(stream_);
  EXPECT_EQ(WindowText(time_), "00:00");
  EXPECT_EQ(WindowText(title_), " Intro");
  // Five more refusals after this count show that the text holds over repeated queries and is not
  // a single tick's result.
  const LONG refused = block.refused;
  ASSERT_TRUE(WaitUntil([&] { return block.refused >= refused + 5; }));
  EXPECT_EQ(WindowText(stream_), "Player runs as administrator");
  block.refuse = 0;
  EXPECT_TRUE(WaitUntil([&] { return WindowText(stream_) == "128 kbps 44 kHz Stereo"; }, 5000)) << WindowText(stream_);
}

}  // namespace
}  // namespace e2e
