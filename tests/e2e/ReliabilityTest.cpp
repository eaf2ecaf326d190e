// Mirrowen under faults, bad input and load: a stuck player, a player that dies mid-poll, answers
// from the whole 32-bit range, odd window texts, a burst of starts and a burst of hot keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "player/PlayerProtocol.h"
#include "support/Harness.h"
#include "support/Menu.h"
#include "support/MirrowenFixture.h"
#include "support/StatusPanel.h"
#include "support/Tray.h"
#include "status/StatusText.h"

namespace e2e {
namespace {

using namespace mirrowen;

// The answers the player gives, all settable; the defaults make a playing track.
struct Answers {
  std::int32_t status = kStatusPlaying;
  std::int32_t sampleRate = 44;
  std::int32_t bitRate = 128;
  std::int32_t channels = 2;
  std::int32_t lengthSeconds = 245;
  std::int32_t positionMs = 83456;
  std::int32_t listLength = 12;
  std::int32_t listPosition = 2;
};

const std::string kWindowText = "7. Intro - Winamp";

// What one tick with these answers leaves on a panel that showed before, by the poll's branches;
// the texts themselves come from the core's rules.
PanelTexts ExpectedPanel(const Answers& a, const PanelTexts& before, std::int32_t timeMode,
                         const std::string& windowText) {
  PanelTexts after = before;
  const auto time = [&] {
    if (auto text = TimeText(a.lengthSeconds, a.positionMs, timeMode, a.status)) after.time = *text;
  };
  switch (a.status) {
    case kStatusPlaying:
      after.stream = StreamLine(a.sampleRate, a.bitRate, a.channels);
      time();
      after.title = TrackTitle(windowText);
      after.glyph = kGlyphPlaying;
      break;
    case kStatusPaused:
      after.stream = kPausedStreamLine;
      after.glyph = kGlyphPaused;
      time();
      break;
    case kStatusStopped:
      after.stream = kStoppedStreamLine;
      time();
      after.title = TrackTitle(windowText);
      after.glyph = kGlyphStopped;
      break;
    default:
      after.stream = kErrorStreamLine;
      after.time = kResetTime;
      break;
  }
  after.playlist = PlaylistLine(a.listLength, a.listPosition);
  return after;
}

constexpr std::int32_t kRange[] = {INT32_MIN, INT32_MIN + 1, -1, 0, 1, INT32_MAX};

// One query argument and the field of Answers that feeds it.
struct QuerySlot {
  const char* name;
  std::int32_t id;
  std::int32_t argument;
  std::int32_t Answers::*field;
};

constexpr QuerySlot kSlots[] = {
    {"PQ_STATUS", PQ_STATUS, 0, &Answers::status},
    {"PQ_TIME 0 (position)", PQ_TIME, 0, &Answers::positionMs},
    {"PQ_TIME 1 (length)", PQ_TIME, 1, &Answers::lengthSeconds},
    {"PQ_LISTLENGTH", PQ_LISTLENGTH, 0, &Answers::listLength},
    {"PQ_LISTPOS", PQ_LISTPOS, 0, &Answers::listPosition},
    {"PQ_INFO 0 (sample rate)", PQ_INFO, 0, &Answers::sampleRate},
    {"PQ_INFO 1 (bit rate)", PQ_INFO, 1, &Answers::bitRate},
    {"PQ_INFO 2 (channels)", PQ_INFO, 2, &Answers::channels},
};

class ReliabilityTest : public MirrowenTest {
 protected:
  ::testing::AssertionResult Apply(const Answers& a) {
    const bool ok = script_->SetAnswer(PQ_INFO, 0, a.sampleRate) && script_->SetAnswer(PQ_INFO, 1, a.bitRate) &&
                    script_->SetAnswer(PQ_INFO, 2, a.channels) && script_->SetAnswer(PQ_TIME, 1, a.lengthSeconds) &&
                    script_->SetAnswer(PQ_TIME, 0, a.positionMs) &&
                    script_->SetAnswer(PQ_LISTLENGTH, 0, a.listLength) &&
                    script_->SetAnswer(PQ_LISTPOS, 0, a.listPosition) && script_->SetAnswer(PQ_STATUS, 0, a.status);
    if (!ok) return ::testing::AssertionFailure() << "the player refused an answer";
    return ::testing::AssertionSuccess();
  }

  // Waits for a tick that began after this call and ran to its end: a status query, then the
  // playlist position, which every branch asks last.
  ::testing::AssertionResult WaitFreshTick() {
    if (!script_->Reset()) return ::testing::AssertionFailure() << "the player refused the reset";
    const bool ticked = WaitUntil([&] {
      bool status = false;
      for (const PlayerQuery& query : script_->Queries()) {
        if (query.kind != demoplayer::kEventQuery) continue;
        if (query.id == PQ_STATUS) status = true;
        if (status && query.id == PQ_LISTPOS) return true;
      }
      return false;
    }, 3000);
    if (!ticked) return ::testing::AssertionFailure() << "no full tick within 3 s";
    return ::testing::AssertionSuccess();
  }

  // The window text through the ANSI code page, as the ANSI cases set it.
  std::string PlayerText() const {
    const int length = GetWindowTextLengthA(playerWnd_);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(std::max(0, GetWindowTextA(playerWnd_, text.data(), length + 1))));
    return text;
  }

  bool ErrorBoxShown() const { return FindTopWindow("#32770", mirrowen_.Pid()) != nullptr; }

  // Alive: Mirrowen still runs, answers within a second and shows no error box.
  ::testing::AssertionResult Alive() const {
    if (!mirrowen_.Running()) return ::testing::AssertionFailure() << "Mirrowen ended";
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutA(form_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &ignored)) {
      return ::testing::AssertionFailure() << "Mirrowen does not answer";
    }
    if (ErrorBoxShown()) return ::testing::AssertionFailure() << "an error box came up";
    return ::testing::AssertionSuccess();
  }

  // The panel as it is without a player.
  ::testing::AssertionResult WaitNoPlayerPanel() const {
    const bool reset = WaitUntil([&] {
      const PanelTexts texts = panel_->Read();
      return texts.glyph == kGlyphNoPlayer && texts.playlist == kResetPlaylistLine && texts.time == kResetTime &&
             texts.stream == kNoPlayerStreamLine;
    }, 3000);
    if (!reset) return ::testing::AssertionFailure() << "not the no-player panel: " << panel_->Read();
    return ::testing::AssertionSuccess();
  }
};

// ---- A player that stops answering ----------------------------------------------------------

TEST_F(ReliabilityTest, FrozenPlayerForTenSecondsMirrowenAnswersAndTheMenuOpens) {
  ASSERT_TRUE(StartBoth());
  ASSERT_TRUE(Apply(Answers{}));
  ASSERT_TRUE(WaitFreshTick());
  const std::string playing = StreamLine(44, 128, 2);
  ASSERT_EQ(panel_->Read().stream, playing);

  constexpr DWORD kFreezeMs = 10000;
  ASSERT_TRUE(script_->Freeze(kFreezeMs));
  const ULONGLONG frozenAt = GetTickCount64();
  int samples = 0;
  int late = 0;
  ULONGLONG worstMs = 0;
  bool menuOpened = false;
  bool menuClosed = false;
  bool showedGaveUp = false;
  WaitUntil([&] {
    const ULONGLONG before = GetTickCount64();
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutA(form_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &ignored)) ++late;
    worstMs = std::max(worstMs, GetTickCount64() - before);
    ++samples;
    if (panel_->Read().stream == kErrorStreamLine) showedGaveUp = true;
    // Halfway through, well past the point where the system counts the player as hung.
    if (!menuOpened && GetTickCount64() - frozenAt > kFreezeMs / 2) {
      PostTrayMessage(form_, WM_RBUTTONUP);
      if (HWND menu = WaitForPopupMenu(mirrowen_.Pid(), 2000)) {
        menuOpened = true;
        DismissPopupMenu(menu);
        menuClosed = WaitPopupMenuClosed(mirrowen_.Pid(), 2000);
      }
    }
    return !script_->Frozen();
  }, kFreezeMs + 5000, 100);
  std::printf("frozen player: %d liveness samples, worst round trip %llu ms\n", samples, worstMs);
  EXPECT_FALSE(script_->Frozen()) << "the freeze did not end";
  EXPECT_GE(samples, 20);
  EXPECT_EQ(late, 0) << "Mirrowen took a second or more to answer while the player was stuck";
  EXPECT_TRUE(menuOpened) << "the tray menu did not open while the player was stuck";
  EXPECT_TRUE(menuClosed) << "the tray menu did not close";
  EXPECT_TRUE(showedGaveUp) << "the panel never showed the silent player";

  // Back within a tick or two; the bound only keeps a failure from hanging.
  EXPECT_TRUE(WaitUntil([&] { return panel_->Read().stream == playing; }, 3000))
      << "not recovered: " << panel_->Read();
  EXPECT_TRUE(Alive());
}

// A press while the player is stuck holds Mirrowen up for the command's bound at most: what is
// posted behind it, here the tray icon's click, is handled within that bound and a tick, not when
// the player wakes. Nothing pressed during the freeze reaches the player, not even late: a command
// it has not taken in time is withdrawn.
TEST_F(ReliabilityTest, PressesWhileThePlayerIsStuckNeitherHoldMirrowenUpNorArriveLate) {
  ASSERT_TRUE(StartBoth("--playing"));
  ASSERT_TRUE(script_->Reset());
  constexpr DWORD kFreezeMs = 10000;
  ASSERT_TRUE(script_->Freeze(kFreezeMs));
  const ULONGLONG frozenAt = GetTickCount64();

  PostMessageA(form_, WM_HOTKEY, 2, 0);
  PostTrayMessage(form_, WM_LBUTTONUP);
  // The bound is a second; a send with none would hold the click until the player wakes.
  const bool shown = WaitUntil([&] { return Shown(); }, 4000, 20);
  const ULONGLONG shownAfterMs = GetTickCount64() - frozenAt;
  std::printf("stuck player: the window came up %llu ms after a press\n", shownAfterMs);
  ASSERT_TRUE(shown) << "the tray icon's click waited behind the press";
  ASSERT_TRUE(script_->Frozen()) << "the player woke too early for this to show anything";

  // More presses: a button, and, once the system counts the player hung, a hot key again.
  HWND next = FindChild(form_, "BUTTON", "Next");
  ASSERT_NE(next, nullptr);
  PostMessageA(next, BM_CLICK, 0, 0);
  WaitUntil([&] { return GetTickCount64() - frozenAt > kFreezeMs * 6 / 10; }, kFreezeMs, 100);
  PostMessageA(form_, WM_HOTKEY, 3, 0);
  EXPECT_TRUE(Alive());
  ASSERT_TRUE(WaitUntil([&] { return !script_->Frozen(); }, kFreezeMs + 5000, 100)) << "the freeze did not end";

  // Posted after the freeze, handled after every earlier press: once its command is there,
  // anything late would be there too.
  PostMessageA(form_, WM_HOTKEY, 4, 0);
  ASSERT_TRUE(WaitUntil([&] {
    const auto commands = script_->Commands();
    return !commands.empty() && commands.back().id == PC_STOP;
  }, 5000)) << "a press after the freeze did not reach the player";
  std::vector<std::uint32_t> received;
  for (const PlayerCommand& command : script_->Commands()) received.push_back(command.id);
  EXPECT_EQ(received, std::vector<std::uint32_t>{PC_STOP}) << "presses made during the freeze arrived late";
  EXPECT_TRUE(Alive());
}

// ---- A player that goes away ----------------------------------------------------------------

TEST_F(ReliabilityTest, PlayerKilledWhilePolledThenStartedAgainIsFoundAndCommanded) {
  ASSERT_TRUE(StartBoth("--playing"));
  ASSERT_TRUE(ShowFromTray());
  script_.reset();
  player_.Kill();
  ASSERT_TRUE(WaitNoPlayerPanel());
  ASSERT_TRUE(Alive());

  ASSERT_TRUE(StartPlayer("--playing"));
  ASSERT_TRUE(WaitPolled());
  EXPECT_TRUE(WaitUntil([&] { return panel_->Read().glyph == kGlyphPlaying; }, 3000)) << panel_->Read();
  HWND next = FindChild(form_, "BUTTON", "Next");
  ASSERT_NE(next, nullptr);
  DWORD_PTR ignored = 0;
  ASSERT_TRUE(SendMessageTimeoutA(next, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored));
  ASSERT_TRUE(script_->WaitForCommands(1, 3000)) << "the new player got no command";
  EXPECT_EQ(script_->Commands().front().id, PC_NEXT);
}

// The player vanishes in the middle of a tick, again and again: killed outright, or closing its
// own window. Each time a query is seen the player is ended at once, so most endings fall between
// the lookup and a later query of the same tick.
TEST_F(ReliabilityTest, PlayerEndingInTheMiddleOfATickLeavesDefinedTexts) {
  ASSERT_TRUE(StartMirrowen());
  ASSERT_TRUE(FindPanel());
  constexpr int kRounds = 100;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(StartPlayer("--playing"));
    const std::uint32_t before = script_->QueryCount();
    const bool seen = WaitUntil([&] { return script_->QueryCount() != before; }, 3000, 0);
    ASSERT_TRUE(seen) << "Mirrowen does not poll the player";
    if (round % 2 == 0) {
      player_.Kill();
    } else {
      PostMessageA(playerWnd_, WM_CLOSE, 0, 0);
      ASSERT_TRUE(player_.WaitExit(5000).has_value()) << "the player did not close";
    }
    script_.reset();
    ASSERT_TRUE(Alive());
    ASSERT_TRUE(WaitNoPlayerPanel());
    // A gone window answers 0 (stopped) and has no text, so a cut tick leaves an empty title; one
    // that finished first leaves the player's; none, the one from creation.
    const std::string title = panel_->Read().title;
    EXPECT_TRUE(title.empty() || title == std::string(34, '_') || title.rfind(' ', 0) == 0) << "title \"" << title << "\"";
  }
  EXPECT_TRUE(Alive());
}

// ---- Answers from the whole 32-bit range ------------------------------------------------------

TEST_F(ReliabilityTest, EveryQueryAnsweredAcrossTheInt32RangeGivesTheRuleTexts) {
  ASSERT_TRUE(StartBoth());
  ASSERT_TRUE(ShowFromTray());
  ASSERT_TRUE(script_->SetText(kWindowText));
  const std::string windowText = PlayerText();
  ASSERT_EQ(windowText, kWindowText);

  // Each case starts from a steady playing panel, so that what a branch keeps is known.
  const auto runCase = [&](const Answers& answers, std::int32_t timeMode) {
    ASSERT_TRUE(Apply(Answers{}));
    ASSERT_TRUE(WaitFreshTick());
    const PanelTexts before = panel_->Read();
    ASSERT_TRUE(Apply(answers));
    ASSERT_TRUE(WaitFreshTick());
    EXPECT_EQ(panel_->Read(), ExpectedPanel(answers, before, timeMode, windowText));
    ASSERT_TRUE(Alive());
  };

  for (const QuerySlot& slot : kSlots) {
    for (std::int32_t value : kRange) {
      SCOPED_TRACE(std::string(slot.name) + " = " + std::to_string(value) + ", elapsed");
      Answers answers;
      answers.*slot.field = value;
      runCase(answers, 0);
    }
  }
  // Counted from 0 by the player, from 1 on the panel: the largest position does not wrap.
  Answers lastPosition;
  lastPosition.listPosition = INT32_MAX;
  EXPECT_EQ(PlaylistLine(lastPosition.listLength, lastPosition.listPosition), "2147483648 / 12");
  runCase(lastPosition, 0);
  EXPECT_EQ(panel_->Read().playlist, "2147483648 / 12");

  // Remaining mode: one click on the time.
  RECT place{};
  GetWindowRect(panel_->Time(), &place);
  ClickAt({(place.left + place.right) / 2, (place.top + place.bottom) / 2});
  ASSERT_TRUE(WaitUntil([&] { return panel_->Read().time == "-02:42"; }, 3000)) << panel_->Read();
  for (const QuerySlot& slot : kSlots) {
    if (slot.id != PQ_TIME) continue;
    for (std::int32_t value : kRange) {
      SCOPED_TRACE(std::string(slot.name) + " = " + std::to_string(value) + ", remaining");
      Answers answers;
      answers.*slot.field = value;
      runCase(answers, 1);
    }
  }
  // The difference of two extreme answers needs more than 32 bits.
  Answers farBehind;
  farBehind.lengthSeconds = INT32_MIN;
  farBehind.positionMs = 1000;
  runCase(farBehind, 1);
  EXPECT_EQ(panel_->Read().time, "--35791394:-9");
}

// ---- Odd window texts -------------------------------------------------------------------------

struct TextCase {
  const char* name;
  std::string text;
};

std::vector<TextCase> OddTexts() {
  std::string high;
  for (int byte = 0x80; byte <= 0xFF; ++byte) high.push_back(static_cast<char>(byte));
  return {
      {"empty", ""},
      {"64 KiB with the suffix", "1." + std::string(64 * 1024 - 11, 'x') + " - Winamp"},
      {"64 KiB plain", std::string(64 * 1024, 'y')},
      {"no suffix", "7. Intro"},
      {"suffix in other case", "7. Intro - WINAMP"},
      {"only dots", std::string(500, '.')},
      {"dots before the suffix", std::string(300, '.') + " - Winamp"},
      {"dots in the title", "1.2.3.4. Vol. 5 - Winamp"},
      {"suffix first", " - Winamp. 7. Intro"},
      {"bytes from 0x80", "9. " + high + " - Winamp"},
      {"bytes from 0x80, no suffix", high},
  };
}

TEST_F(ReliabilityTest, OddWindowTextsGiveTheTitleRule) {
  ASSERT_TRUE(StartBoth());
  ASSERT_TRUE(Apply(Answers{}));
  for (const TextCase& c : OddTexts()) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(script_->SetText(c.text));
    // Set and read back through the ANSI code page; bytes it cannot hold come back changed, so
    // the rule is applied to the text as the window gives it in that code page.
    const std::string shown = PlayerText();
    EXPECT_EQ(shown.size(), c.text.size());
    ASSERT_TRUE(WaitFreshTick());
    EXPECT_EQ(panel_->Read().title, TrackTitle(shown));
    ASSERT_TRUE(Alive());
  }
}

// Titles set as Unicode, which the ANSI code page cannot hold, each with the title it must give,
// compared as UTF-16 with what the label holds.
struct WideTextCase {
  const char* name;
  std::wstring text;
  std::wstring title;
};

std::vector<WideTextCase> UnicodeTexts() {
  const std::wstring longCyrillic(64 * 1024 - 11, L'\u0416');
  const wchar_t high = 0xD83C;  // the first half of U+1F3B5
  const wchar_t low = 0xDFB5;
  return {
      {"Cyrillic", L"3. \u041F\u0435\u0441\u043D\u044F \u043E \u043C\u043E\u0440\u0435 - Winamp",
       L" \u041F\u0435\u0441\u043D\u044F \u043E \u043C\u043E\u0440\u0435"},
      {"Greek", L"12. \u0391\u03B8\u03AE\u03BD\u03B1 - Winamp", L" \u0391\u03B8\u03AE\u03BD\u03B1"},
      {"Japanese", L"5. \u65E5\u672C\u306E\u6B4C - Winamp", L" \u65E5\u672C\u306E\u6B4C"},
      {"outside the BMP", L"1. \U0001F3B5 \U0001D11E - Winamp", L" \U0001F3B5 \U0001D11E"},
      {"outside the BMP, no suffix", L"\U0001F3B5", L"\U0001F3B5"},
      // A dot that follows no number at the start is part of the title.
      {"mixed scripts around the markers",
       L"\u0395\u03BB. \u041C\u0438\u0440. \u65E5\u672C \u00E9 - Winamp - Winamp",
       L"\u0395\u03BB. \u041C\u0438\u0440. \u65E5\u672C \u00E9"},
      {"mixed scripts after a number", L"42. \u041C\u0438\u0440. \u65E5\u672C - Winamp",
       L" \u041C\u0438\u0440. \u65E5\u672C"},
      {"mixed scripts, a dot that is no number", L"\u65E5. - Winamp", L"\u65E5."},
      {"a number, nothing between", L"9. - Winamp", L"9. - Winamp"},
      {"an unpaired high surrogate", std::wstring(L"7. ") + high + L"x - Winamp", std::wstring(L" ") + high + L"x"},
      {"an unpaired low surrogate, no suffix", std::wstring(L"\u0416") + low, std::wstring(L"\u0416") + low},
      {"a pair the other way round", std::wstring(L"2.") + low + high + L" - Winamp", std::wstring() + low + high},
      {"64 Ki characters with the suffix", L"1." + longCyrillic + L" - Winamp", longCyrillic},
      {"64 Ki characters plain", std::wstring(64 * 1024, L'\u03C0'), std::wstring(64 * 1024, L'\u03C0')},
  };
}

TEST_F(ReliabilityTest, UnicodeWindowTextsGiveTheTitleRuleInAnyScript) {
  ASSERT_TRUE(StartBoth());
  ASSERT_TRUE(Apply(Answers{}));
  for (const WideTextCase& c : UnicodeTexts()) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(script_->SetWideText(c.text));
    ASSERT_TRUE(WideWindowText(playerWnd_) == c.text) << "the player does not hold the text whole";
    ASSERT_TRUE(WaitFreshTick());
    const std::wstring shown = WideWindowText(panel_->Title());
    // Compared whole; the lengths and the first differing unit say enough on failure.
    const auto differs = std::mismatch(shown.begin(), shown.end(), c.title.begin(), c.title.end());
    EXPECT_TRUE(shown == c.title) << "shown " << shown.size() << " units, expected " << c.title.size()
                                  << "; first difference at unit " << (differs.first - shown.begin());
    ASSERT_TRUE(Alive());
  }
}

// ---- Many starts at once ------------------------------------------------------------------------

TEST_F(ReliabilityTest, TwentyStartsAtOnceLeaveExactlyOneCopy) {
  constexpr int kStarts = 20;
  // Created suspended, so that all of them start at the same moment.
  std::vector<ChildProcess> processes;
  for (int i = 0; i < kStarts; ++i) {
    processes.push_back(ChildProcess::Start(MirrowenExe(), "", CREATE_SUSPENDED));
    ASSERT_TRUE(processes.back().Started()) << "start " << i << ": error " << processes.back().StartError();
  }
  const ULONGLONG resumedAt = GetTickCount64();
  for (const ChildProcess& process : processes) ResumeThread(process.Thread());

  const auto endedCount = [&] {
    int ended = 0;
    for (const ChildProcess& process : processes) ended += process.Running() ? 0 : 1;
    return ended;
  };
  // A bound for a hang, not a speed check: under load twenty starts under Wine take seconds.
  const bool othersEnded = WaitUntil([&] { return endedCount() >= kStarts - 1; }, 30000);
  std::printf("%d of %d starts ended %llu ms after the resume\n", endedCount(), kStarts,
              GetTickCount64() - resumedAt);
  ASSERT_TRUE(othersEnded) << endedCount() << " ended within 30 s";

  // The survivor stays: a copy that wrongly took itself for a later one would end now.
  EXPECT_FALSE(WaitUntil([&] { return endedCount() == kStarts; }, 1000)) << "no copy kept running";
  const ChildProcess* survivor = nullptr;
  for (ChildProcess& process : processes) {
    if (process.Running()) {
      EXPECT_EQ(survivor, nullptr) << "two copies run";
      survivor = &process;
    } else {
      EXPECT_EQ(process.WaitExit(0), std::optional<DWORD>(0)) << "process " << process.Pid();
    }
  }
  ASSERT_NE(survivor, nullptr);

  // One main window, the survivor's. A later copy that found it asked it to show itself, which
  // takes the icon away; one that came too early found none. So: one icon while hidden, none
  // while shown.
  HWND form = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (form = FindTopWindow("TForm1", survivor->Pid())) != nullptr; }));
  int forms = 0;
  for (HWND window = FindWindowExA(nullptr, nullptr, "TForm1", nullptr); window != nullptr;
       window = FindWindowExA(nullptr, window, "TForm1", nullptr)) {
    ++forms;
  }
  EXPECT_EQ(forms, 1);
  const bool shown = IsWindowVisible(form) != FALSE;
  std::printf("the survivor's window is %s\n", shown ? "shown" : "hidden");
  EXPECT_TRUE(WaitTrayIconCount(shown ? 0 : 1)) << TrayIconCount() << " icons, window shown: " << shown;
  EXPECT_EQ(TrayIconCount(), shown ? 0 : 1);
}

// ---- A burst of hot keys ------------------------------------------------------------------------

TEST_F(ReliabilityTest, ThousandQueuedHotKeysReachThePlayerInOrder) {
  ASSERT_TRUE(StartBoth());
  constexpr std::uint32_t kCommandOf[] = {PC_PREVIOUS, PC_PLAY, PC_PAUSE, PC_STOP,
                                          PC_NEXT, PC_OPENFILES, PC_VOLUMEUP, PC_VOLUMEDOWN};
  constexpr int kPresses = 1000;
  std::vector<std::uint32_t> expected;
  int posted = 0;
  for (int i = 0; i < kPresses; ++i) {
    const int id = i % 8 + 1;
    if (PostMessageA(form_, WM_HOTKEY, static_cast<WPARAM>(id), 0)) ++posted;
    expected.push_back(kCommandOf[id - 1]);
  }
  ASSERT_EQ(posted, kPresses) << "the queue refused a message";
  EXPECT_TRUE(script_->WaitForCommands(kPresses, 30000)) << script_->Commands().size() << " arrived";
  // A little longer, to see that no more follow.
  WaitUntil([&] { return script_->Commands().size() > kPresses; }, 500);
  std::vector<std::uint32_t> received;
  for (const PlayerCommand& command : script_->Commands()) received.push_back(command.id);
  EXPECT_EQ(received.size(), expected.size());
  EXPECT_TRUE(received == expected) << "the commands arrived out of order or changed";
  EXPECT_TRUE(Alive());
}

}  // namespace
}  // namespace e2e
