// Mirrowen and mirrowenctl against the demo player in the ways the player really behaves: its
// scrolling title, the playlist number switched off, a player that imitates the window, streams,
// the stopped state, an empty playlist and the modal file dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/PlayerProtocol.h"
#include "support/Ctl.h"
#include "support/Harness.h"
#include "support/Json.h"
#include "support/MirrowenFixture.h"

namespace e2e {
namespace {

using namespace mirrowen;

// The text at step p of the player's scroll of caption.
std::string ScrollForm(const std::string& caption, std::size_t p) {
  if (p < caption.size()) return caption.substr(p) + " *** " + caption;
  return std::string(" *** ").substr(p - caption.size()) + caption + " *** ";
}

// One value of `mirrowenctl metadata KEY`, without its line end; "(failed)" when it failed.
std::string CtlValue(const wchar_t* key) {
  const CtlResult result = RunCtl(std::wstring(L"metadata ") + key, 30000);
  if (result.exit != std::optional<DWORD>(0) || !result.out.ends_with("\r\n")) return "(failed: " + result.err + ")";
  return result.out.substr(0, result.out.size() - 2);
}

class PlayerProfilesTest : public MirrowenTest {
 protected:
  // Returns once count more ticks have ended: each asks the list position last. A tick under way
  // when the answers changed may count as one, so two make sure of a whole one after the change.
  ::testing::AssertionResult WaitTicks(std::uint32_t count = 2) {
    const std::uint32_t before = script_->QueryCount(PQ_LISTPOS, 0);
    if (!WaitUntil([&] { return script_->QueryCount(PQ_LISTPOS, 0) >= before + count; }, 5000)) {
      return ::testing::AssertionFailure() << "the poll does not go on";
    }
    return ::testing::AssertionSuccess();
  }

  std::string PlayerText() const { return WindowText(script_->Window()); }
};

struct ScrollProfile {
  const char* name;
  const char* args;
  std::uint32_t style;  // kStyle... bits besides the scroll
  const char* caption;
  const char* title;  // the title label
};

class ScrollTest : public PlayerProfilesTest, public ::testing::WithParamInterface<ScrollProfile> {};

// Every step of one caption's scroll, held, gives the caption's title in the label and in
// mirrowenctl, over the following ticks too; then the running scroll never shows anything else.
TEST_P(ScrollTest, EveryScrollFormGivesTheCaptionsTitle) {
  const ScrollProfile& c = GetParam();
  ASSERT_TRUE(StartBoth(c.args));
  const std::string caption = c.caption;
  std::string ctlTitle = c.title;
  ctlTitle.erase(0, ctlTitle.find_first_not_of(' '));
  const std::size_t length = caption.size();
  for (const std::size_t p : {std::size_t{0}, std::size_t{1}, std::size_t{2}, length / 2, length - 1, length,
                              length + 1, length + 2}) {
    SCOPED_TRACE("step " + std::to_string(p));
    ASSERT_TRUE(script_->SetTextStyle(demoplayer::kStyleScroll | c.style, static_cast<std::int32_t>(p)));
    ASSERT_EQ(PlayerText(), ScrollForm(caption, p));
    ASSERT_TRUE(WaitTicks());
    EXPECT_EQ(panel_->Read().title, c.title);
    EXPECT_EQ(CtlValue(L"title"), ctlTitle);
    ASSERT_TRUE(WaitTicks());
    EXPECT_EQ(panel_->Read().title, c.title);
  }
  ASSERT_TRUE(script_->SetTextStyle(demoplayer::kStyleScroll | c.style));
  std::vector<std::string> wrong;
  WaitUntil([&] {
    const std::string shown = panel_->Read().title;
    if (shown != c.title) wrong.push_back(shown);
    return false;
  }, 3000, 20);
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong reads, the first \"" << wrong.front() << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, ScrollTest,
    ::testing::Values(ScrollProfile{"Numbered", "--stopped --fixed-clock --track=1", 0,
                                    "2. Copper Kettle Waltz - Winamp [Stopped]", " Copper Kettle Waltz"},
                      ScrollProfile{"NumberOff", "--stopped --fixed-clock --track=1 --no-number",
                                    demoplayer::kStyleNoNumber, "Copper Kettle Waltz - Winamp [Stopped]",
                                    "Copper Kettle Waltz"},
                      ScrollProfile{"Imitation", "--playing --fixed-clock --track=1 --imitation", 0,
                                    "2. Copper Kettle Waltz - Winamp", " Copper Kettle Waltz"}),
    [](const auto& param) { return std::string(param.param.name); });

// A follow of the title prints it once while the player's text scrolls on, and a new track's
// title once more.
TEST_F(PlayerProfilesTest, AFollowPrintsAScrollingTitleOnce) {
  ASSERT_TRUE(StartPlayer("--playing --fixed-clock --scroll"));
  CtlProcess follow(L"metadata -F -f \"{{title}}\"");
  ASSERT_TRUE(follow.Started());
  const std::string first = "Harbour Lights at Noon\r\n";
  ASSERT_TRUE(follow.WaitForOut(first.size(), 30000)) << follow.Out();
  Sleep(Scaled(3000));  // fifteen steps of the scroll
  EXPECT_EQ(follow.Out(), first);
  DWORD_PTR ignored = 0;
  ASSERT_TRUE(SendMessageTimeoutA(script_->Window(), kPlayerCommandMessage, PC_NEXT, 0, SMTO_NORMAL, 2000, &ignored));
  const std::string both = first + "Copper Kettle Waltz\r\n";
  ASSERT_TRUE(follow.WaitForOut(both.size())) << follow.Out();
  Sleep(Scaled(1000));
  EXPECT_EQ(follow.Out(), both);
}

// A dot belongs to the playlist number only where digits begin the text.
TEST_F(PlayerProfilesTest, TitlesWithDotsAndWithoutTheNumber) {
  ASSERT_TRUE(StartBoth("--stopped --fixed-clock --track=2 --no-number"));
  struct Case {
    const char* text;  // nullptr: the player's own caption
    const char* title;
    const char* ctlTitle;
  };
  const Case cases[] = {
      {nullptr, "Signal from Vol. 9", "Signal from Vol. 9"},
      {"Mr. Big - To Be With You - Winamp", "Mr. Big - To Be With You", "Mr. Big - To Be With You"},
      {"R.E.M. - Drive - Winamp [Stopped]", "R.E.M. - Drive", "R.E.M. - Drive"},
      {"Vol. 2 - Winamp", "Vol. 2", "Vol. 2"},
      {"7. Intro - Winamp", " Intro", "Intro"},
      {"7. Intro. Part 2 - Winamp", " Intro. Part 2", "Intro. Part 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "the caption");
    ASSERT_TRUE(c.text ? script_->SetText(c.text) : script_->AutoText());
    ASSERT_TRUE(WaitTicks());
    EXPECT_EQ(panel_->Read().title, c.title);
    EXPECT_EQ(CtlValue(L"title"), c.ctlTitle);
  }
}

// A stream shows its elapsed time in either mode; mirrowenctl has its position and no length.
TEST_F(PlayerProfilesTest, AStreamShowsItsElapsedTimeInEitherMode) {
  ASSERT_TRUE(StartBoth("--stream --playing --fixed-clock --position=66000"));
  ASSERT_TRUE(WaitTicks());
  EXPECT_EQ(panel_->Read().time, " 01:06");
  const auto json = ParseJsonObject(RunCtl(L"metadata --json", 30000).out);
  ASSERT_TRUE(json);
  EXPECT_EQ(json->at("position").text, "1:06");
  for (const char* name : {"length", "remaining", "length_s"}) {
    EXPECT_EQ(json->at(name).kind, JsonValue::Kind::Null) << name;
  }

  ASSERT_TRUE(ShowFromTray());
  RECT place{};
  GetWindowRect(panel_->Time(), &place);
  ClickAt({place.left + 4, (place.top + place.bottom) / 2});
  ASSERT_TRUE(WaitTicks(3));
  EXPECT_EQ(panel_->Read().time, " 01:06");
  // The mode is the remaining time: a length shows it.
  ASSERT_TRUE(script_->SetAnswer(PQ_TIME, 1, 245));
  EXPECT_TRUE(WaitUntil([&] { return panel_->Read().time == "-02:59"; }, 3000)) << panel_->Read().time;
}

// A stopped player has no position: the time of the stop does not stay on the panel.
TEST_F(PlayerProfilesTest, AStoppedPlayerShowsNoTime) {
  ASSERT_TRUE(StartBoth("--playing --fixed-clock --position=83456"));
  ASSERT_TRUE(WaitTicks());
  ASSERT_EQ(panel_->Read().time, " 01:23");
  DWORD_PTR ignored = 0;
  ASSERT_TRUE(SendMessageTimeoutA(script_->Window(), kPlayerCommandMessage, PC_STOP, 0, SMTO_NORMAL, 2000, &ignored));
  ASSERT_EQ(script_->State().status, kStatusStopped);
  ASSERT_TRUE(WaitTicks());
  EXPECT_EQ(panel_->Read().time, "00:00");
  EXPECT_EQ(panel_->Read().glyph, "<");
  EXPECT_EQ(CtlValue(L"position"), "");
  EXPECT_EQ(CtlValue(L"length"), "4:05");  // the entry's length stays
}

TEST_F(PlayerProfilesTest, AnEmptyPlaylistNamesNoEntry) {
  ASSERT_TRUE(StartBoth("--empty"));
  ASSERT_TRUE(WaitTicks());
  EXPECT_EQ(panel_->Read().playlist, "0 / 0");
  EXPECT_EQ(panel_->Read().time, "00:00");
  const auto json = ParseJsonObject(RunCtl(L"metadata --json", 30000).out);
  ASSERT_TRUE(json);
  EXPECT_EQ(json->at("track").kind, JsonValue::Kind::Null);
  EXPECT_EQ(json->at("tracks").text, "0");
  EXPECT_EQ(CtlValue(L"title"), "Winamp 5.9.2 Build 10042");
}

// A player that imitates the window gives the rate in Hz; a 5.1 track has six channels.
TEST_F(PlayerProfilesTest, RatesInHzAndSixChannels) {
  ASSERT_TRUE(StartBoth("--imitation --playing --fixed-clock"));
  struct Case {
    std::int32_t rate, channels;
    const char* line;
    const char* samplerate;
  };
  const Case cases[] = {{44100, 2, "128 kbps 44 kHz Stereo", "44"},
                        {44100, 6, "128 kbps 44 kHz 6 ch", "44"},
                        {22050, 1, "128 kbps 22 kHz Mono", "22"},
                        {48000, 6, "128 kbps 48 kHz 6 ch", "48"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_TRUE(script_->SetAnswer(PQ_INFO, 0, c.rate));
    ASSERT_TRUE(script_->SetAnswer(PQ_INFO, 2, c.channels));
    ASSERT_TRUE(WaitTicks());
    EXPECT_EQ(panel_->Read().stream, c.line);
    EXPECT_EQ(CtlValue(L"samplerate"), c.samplerate);
    EXPECT_EQ(CtlValue(L"channels"), std::to_string(c.channels));
  }
  ASSERT_TRUE(script_->ClearAnswers());
  ASSERT_TRUE(WaitTicks());
  EXPECT_EQ(panel_->Read().stream, "128 kbps 44 kHz Stereo");  // the player's own 44100
}

constexpr DWORD kDialogMs = 4000;

// mirrowenctl's open, and play on an empty playlist, end at once with the dialog still open,
// and the player gets the command once.
TEST_F(PlayerProfilesTest, CtlDialogCommandsEndWhileTheDialogIsOpen) {
  ASSERT_TRUE(StartPlayer("--empty"));
  ASSERT_TRUE(script_->SetDialogMs(kDialogMs));
  const std::pair<const wchar_t*, std::uint32_t> cases[] = {{L"open", PC_OPENFILES}, {L"play", PC_PLAY}};
  for (const auto& [verb, command] : cases) {
    SCOPED_TRACE(command);
    ASSERT_TRUE(WaitUntil([&] { return !script_->DialogOpen(); }, kDialogMs + 3000));
    ASSERT_TRUE(script_->Reset());
    const CtlResult result = RunCtl(verb, 30000);
    EXPECT_EQ(result.exit, std::optional<DWORD>(0));
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(WaitUntil([&] { return script_->DialogOpen(); }, 2000)) << "no dialog";
    EXPECT_TRUE(script_->DialogOpen()) << "mirrowenctl waited for the dialog";
    ASSERT_TRUE(WaitUntil([&] { return !script_->DialogOpen(); }, kDialogMs + 3000));
    const std::vector<PlayerCommand> commands = script_->Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id, command);
    EXPECT_EQ(script_->DialogsShown(), 1u);
  }
}

// Open in Mirrowen with the dialog open: the poll goes on without a pause, the window answers, a
// hot key still acts, and the command came once.
TEST_F(PlayerProfilesTest, MirrowenGoesOnWhileTheDialogIsOpen) {
  ASSERT_TRUE(StartBoth("--playing --fixed-clock"));
  ASSERT_TRUE(script_->SetDialogMs(kDialogMs));
  ASSERT_TRUE(script_->Reset());
  constexpr WPARAM kOpenHotKey = 6, kNextHotKey = 5;
  PostMessageA(form_, WM_HOTKEY, kOpenHotKey, 0);
  ASSERT_TRUE(WaitUntil([&] { return script_->DialogOpen(); }, 3000)) << "no dialog";
  PostMessageA(form_, WM_HOTKEY, kNextHotKey, 0);
  EXPECT_TRUE(WaitUntil([&] { return script_->State().trackIndex == 1; }, 3000)) << "Next did not act";
  int stuck = 0;
  WaitUntil([&] {
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutA(form_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 500, &ignored)) ++stuck;
    return !script_->DialogOpen();
  }, kDialogMs + 3000, 100);
  EXPECT_EQ(stuck, 0) << "Mirrowen stopped answering while the dialog was open";

  const std::vector<PlayerCommand> commands = script_->Commands();
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].id, PC_OPENFILES);
  EXPECT_EQ(commands[1].id, PC_NEXT);
  EXPECT_EQ(script_->DialogsShown(), 1u);
  // The status queries from the press on, while the dialog was open: no gap near a second.
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  const std::int64_t end = commands[0].qpc + frequency.QuadPart * (kDialogMs - 500) / 1000;
  std::int64_t last = commands[0].qpc;
  std::int64_t longestMs = 0;
  int polls = 0;
  for (const PlayerQuery& query : script_->Queries()) {
    if (query.kind != demoplayer::kEventQuery || query.id != PQ_STATUS || query.qpc < commands[0].qpc) continue;
    if (query.qpc > end) break;
    longestMs = std::max<std::int64_t>(longestMs, (query.qpc - last) * 1000 / frequency.QuadPart);
    last = query.qpc;
    ++polls;
  }
  EXPECT_GE(polls, 10);
  EXPECT_LT(longestMs, Scaled(700)) << "the poll paused";
}

}  // namespace
}  // namespace e2e
