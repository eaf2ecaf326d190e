/*
 * Replays short scripts of letters on the suspension state, checks the status word that answers
 * each suspend request, and runs the release and the taking back of hot keys against a fake
 * service and fake boxes. The script tests note one digit per step for the state and one for
 * whether it changed. In the fixture the suspended flag picks which toggle a box click runs, so a
 * test sets the flag first and then calls LetGoHotKeys or TakeBackHotKeys. The last test judges
 * foreground views built by hand.
 */
#include "hotkeys/HotKeySuspension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHotKeys.h"
#include "hotkeys/SuspendRequest.h"

namespace mirrowen {
namespace {

// One step of a sequence, by a letter: S suspend, R resume, T toggle, O option on, o option off,
// F a full-screen program seen, f none seen.
bool Step(HotKeySuspension& suspension, char step) {
  switch (step) {
    case 'S': return suspension.Suspend();
    case 'R': return suspension.Resume();
    case 'T': return suspension.Toggle();
    case 'O': return suspension.SetFullScreenOption(true);
    case 'o': return suspension.SetFullScreenOption(false);
    case 'F': return suspension.SetFullScreen(true);
    case 'f': return suspension.SetFullScreen(false);
  }
  // A letter without a case fails the test by name but lets it run on; the false returned then
  // counts as a step that changed nothing.
  ADD_FAILURE() << "no step " << step;
  return false;
}

TEST(HotKeySuspension, WhenTheHotKeysAreSuspended) {
  struct Case {
    const char* name;
    const char* steps;
    const char* suspended;  // after each step: 1 suspended, 0 on
    const char* changed;    // after each step: 1 when it changed the state
  };
  // In "OFRFF" the option alone changes nothing, F suspends, R resumes, and two further looks at
  // the same full screen leave the hot keys on: suspended 01000, changed 01100. In "OFRfF" the f
  // ends that full screen, so the next F suspends again. A suspension by hand, before or during a
  // full screen, outlasts it: the f in "OFSf" leaves the state at 1.
  const Case cases[] = {
      {"by hand, and back", "SR", "10", "11"},
      {"toggled twice", "TT", "10", "11"},
      {"suspend twice changes once", "SS", "11", "10"},
      {"resume while on changes nothing", "R", "0", "0"},
      {"full screen with the option off is ignored", "Ff", "00", "00"},
      {"full screen with the option on, then gone", "OFf", "010", "011"},
      {"the option switched on during a full screen acts on the next look", "FOF", "001", "001"},
      {"the option off ends a full-screen suspension", "OFo", "010", "011"},
      {"by hand stays when the full screen ends", "OSFf", "0111", "0100"},
      {"by hand during a full screen stays when it ends", "OFSf", "0111", "0100"},
      {"resumed by hand during a full screen stays on", "OFRFF", "01000", "01100"},
      {"until that full screen ends; the next suspends", "OFRfF", "01001", "01101"},
      {"toggled on during a full screen, then suspended by hand", "OFTS", "0101", "0111"},
      {"the option off and on again forgets the full screen seen", "OFoO", "0100", "0110"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HotKeySuspension suspension;
    std::string suspended, changed;
    for (const char* step = c.steps; *step; ++step) {
      // The step must run before Suspended is read, so that both digits describe the state after
      // the same letter.
      changed += Step(suspension, *step) ? '1' : '0';
      suspended += suspension.Suspended() ? '1' : '0';
    }
    EXPECT_EQ(suspended, c.suspended);
    EXPECT_EQ(changed, c.changed);
  }
}

TEST(HotKeySuspension, TheAnswerToEachRequest) {
  struct Case {
    const char* name;
    const char* before;
    std::uint32_t request;
    bool understood;
    std::uint32_t answer;
  };
  // The mark is part of each expected answer, even the one after a request that is not understood.
  // Request 1 during a full screen drops F but keeps S and O, since the suspension now counts as
  // made by hand.
  constexpr std::uint32_t M = kSuspendAnswerMark, S = kSuspendAnswerSuspended, F = kSuspendAnswerByFullScreen,
                          O = kSuspendAnswerFullScreenOption;
  const Case cases[] = {
      {"status while on", "", 0, true, M},
      {"suspend", "", 1, true, M | S},
      {"resume", "S", 2, true, M},
      {"toggle while on", "", 3, true, M | S},
      {"toggle while suspended", "S", 3, true, M},
      {"status in a full screen", "OF", 0, true, M | S | F | O},
      {"suspended by hand in a full screen", "OF", 1, true, M | S | O},
      {"status with the option on", "O", 0, true, M | O},
      {"a request of no meaning changes nothing", "S", 4, false, M | S},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HotKeySuspension suspension;
    for (const char* step = c.before; *step; ++step) Step(suspension, *step);
    // Starts as true so that the check below shows ApplySuspendRequest writing false for a request
    // it does not understand, not just leaving the caller's value alone.
    bool changed = true;
    EXPECT_EQ(ApplySuspendRequest(suspension, c.request, changed), c.understood);
    EXPECT_EQ(SuspendAnswer(suspension), c.answer);
    if (!c.understood) {
      EXPECT_FALSE(changed);
    }
  }
}

// Ids start at 1, so the arrays have a spare entry at index 0 that the constructor leaves alone.
class LetGoTest : public testing::Test {
 protected:
  LetGoTest() {
    for (int id = 1; id <= kHotKeyCount; ++id) {
      // The handler reads the flag when the click comes, not when it is installed, so changing
      // suspended redirects all the boxes at once.
      boxes[id].onClick = [this, id] {
        if (suspended)
          ToggleSuspendedHotKey(hotKeys, id, boxes[id]);
        else
          ToggleHotKey(hotKeys, service, id, boxes[id]);
      };
      boxPointers[id] = &boxes[id];
    }
    // Slots 1 and 2 held, 3 with a key and no tick, 4 empty.
    hotKeys[1] = {kModControl | kModAlt, 0x25, 0};
    hotKeys[2] = {kModShift, 'K', 0};
    hotKeys[3] = {0, 0x70, 0};
    // Setting the tick runs onClick, and with suspended still false that registers the slot; the
    // keys therefore have to be in the table before this.
    boxes[1].SetChecked(true);
    boxes[2].SetChecked(true);
    // Clears the log of the two registrations just made, so that a test sees only its own calls.
    // Both stay in service.registered.
    service.calls.clear();
  }
  // The bytes a save would write at this moment, made from the table and the ticks together.
  SettingsRecord Record() const { return EncodeSettings(CollectSettings(hotKeys, boxPointers)); }

  HotKeyTable hotKeys{};
  test::FakeService service;
  test::FakeBox boxes[kHotKeyCount + 1];
  HotKeyBoxes boxPointers{};
  bool suspended = false;
};

TEST_F(LetGoTest, SuspendingReleasesEveryRegistrationAndKeepsTheTicksAndTheRecord) {
  const SettingsRecord before = Record();
  suspended = true;
  LetGoHotKeys(hotKeys, service, boxPointers);
  // Slot 3 has a key but was not ticked and slot 4 has no key, so neither was registered and
  // neither gives an unregister call.
  EXPECT_EQ(service.calls, (std::vector<std::string>{"U1", "U2"}));
  EXPECT_TRUE(service.registered.empty());
  const char* const captions[] = {"", "Suspended", "Suspended", "Disabled", "Disabled"};
  for (int id = 1; id <= 4; ++id) {
    EXPECT_EQ(boxes[id].Caption(), captions[id]) << id;
    EXPECT_EQ(hotKeys[id].Active, 0) << id;
  }
  EXPECT_TRUE(boxes[1].Checked());
  EXPECT_TRUE(boxes[2].Checked());
  // Active is 0 in these slots by now, yet the record is the same: the enabled bits follow the
  // ticks, so a save while suspended still stores slots 1 and 2 as enabled.
  EXPECT_EQ(Record(), before);
}

// Another program took slot 2's combination meanwhile: it reads "Error" and is unticked, as a
// refused tick is; slot 1 is held again.
TEST_F(LetGoTest, ResumingRegistersAgainAndATakenCombinationShowsError) {
  suspended = true;
  LetGoHotKeys(hotKeys, service, boxPointers);
  // The combination is taken only after the release; taken before the fixture's tick, it would
  // have refused slot 2 from the start.
  service.takenElsewhere.insert({kModShift, 'K'});
  service.calls.clear();
  // Cleared before the hot keys are taken back, so that a click from here on goes to ToggleHotKey,
  // which registers, and not to the suspended toggle.
  suspended = false;
  TakeBackHotKeys(hotKeys, service, boxPointers);
  // A call reads id:modifiers:key in decimal: Ctrl+Alt is 3 and 0x25 is 37, Shift is 4 and 'K' is
  // 75. The refused attempt for slot 2 is logged as well.
  EXPECT_EQ(service.calls, (std::vector<std::string>{"R1:3:37", "R2:4:75"}));
  EXPECT_EQ(boxes[1].Caption(), "Active");
  EXPECT_EQ(hotKeys[1].Active, 1);
  EXPECT_EQ(boxes[2].Caption(), "Error");
  EXPECT_FALSE(boxes[2].Checked());
  EXPECT_EQ(hotKeys[2].Active, 0);
  EXPECT_EQ(boxes[3].Caption(), "Disabled");
}

TEST_F(LetGoTest, WhileSuspendedABoxOrACaptureRegistersNothing) {
  suspended = true;
  LetGoHotKeys(hotKeys, service, boxPointers);
  service.calls.clear();
  boxes[3].SetChecked(true);  // a key: ticked and suspended
  EXPECT_TRUE(boxes[3].Checked());
  EXPECT_EQ(boxes[3].Caption(), "Suspended");
  boxes[4].SetChecked(true);  // no key: springs back
  EXPECT_FALSE(boxes[4].Checked());
  EXPECT_EQ(boxes[4].Caption(), "Disabled");
  boxes[1].SetChecked(false);
  EXPECT_EQ(boxes[1].Caption(), "Disabled");

  test::FakeField display;
  CaptureField field;
  field.Bind(display);
  TShiftState ctrl;
  ctrl.Ctrl = true;
  // Ctrl+J replaces Shift+K in the table at once, while the box keeps its tick and still reads
  // "Suspended"; the service hears nothing of it.
  EXPECT_TRUE(CaptureKey(hotKeys, service, 2, 'J', ctrl, field, boxes[2], true));
  EXPECT_EQ(hotKeys[2].Key, 'J');
  EXPECT_EQ(boxes[2].Caption(), "Suspended");
  EXPECT_TRUE(service.calls.empty());

  // Taken back: what was ticked meanwhile, with the new combination.
  suspended = false;
  TakeBackHotKeys(hotKeys, service, boxPointers);
  // Slot 1 was unticked meanwhile and is left out. Slot 2 comes back as Ctrl+J, 2:74, and slot 3
  // registers for the first time, 0x70 without modifiers being 0:112.
  EXPECT_EQ(service.calls, (std::vector<std::string>{"R2:2:74", "R3:0:112"}));
}

TEST(FullScreen, WhatCountsAsAFullScreenProgram) {
  const ScreenRect monitor{0, 0, 1920, 1080};
  // Starts at x 1920, so a comparison that took every monitor to begin at 0,0 would fail the row
  // that uses it.
  const ScreenRect second{1920, 0, 3840, 1080};
  using Shell = ShellNotificationState;
  struct Case {
    const char* name;
    Shell shell;
    bool window, shellWindow;
    ScreenRect windowRect, monitorRect;
    bool fullScreen;
  };
  // Busy, Direct3D and presentation count without any window. With Unknown the rectangles decide:
  // the window must reach or pass all four edges of the monitor. {-8, -8, 1928, 1088} does, {0, 0,
  // 1920, 1040} ends 40 short at the bottom, and {1, 0, 1920, 1080} misses the left edge by one.
  // The desktop window and an empty monitor rectangle give false even where the edges would fit.
  const Case cases[] = {
      {"the shell: busy", Shell::Busy, false, false, {}, {}, true},
      {"the shell: Direct3D", Shell::D3DFullScreen, false, false, {}, {}, true},
      {"the shell: presentation", Shell::PresentationMode, false, false, {}, {}, true},
      {"the shell: notifications welcome, a plain window", Shell::AcceptsNotifications, true, false,
       {100, 100, 800, 600}, monitor, false},
      {"the shell: quiet time", Shell::QuietTime, false, false, {}, {}, false},
      {"the shell: not present (locked)", Shell::NotPresent, false, false, {}, {}, false},
      {"the shell: a store app", Shell::App, false, false, {}, {}, false},
      {"no answer, a window covering the monitor", Shell::Unknown, true, false, monitor, monitor, true},
      {"one larger than the monitor (borders outside)", Shell::Unknown, true, false, {-8, -8, 1928, 1088}, monitor,
       true},
      {"on the second monitor", Shell::Unknown, true, false, second, second, true},
      {"maximized, the taskbar left free", Shell::Unknown, true, false, {0, 0, 1920, 1040}, monitor, false},
      {"a pixel short at the left", Shell::Unknown, true, false, {1, 0, 1920, 1080}, monitor, false},
      {"the desktop covers it too", Shell::Unknown, true, true, monitor, monitor, false},
      {"no foreground window", Shell::Unknown, false, false, monitor, monitor, false},
      {"no monitor found", Shell::Unknown, true, false, monitor, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForegroundView view;
    view.Shell = c.shell;
    view.Window = c.window;
    view.ShellWindow = c.shellWindow;
    view.WindowRect = c.windowRect;
    view.MonitorRect = c.monitorRect;
    EXPECT_EQ(IsFullScreen(view), c.fullScreen);
  }
}

}  // namespace
}  // namespace mirrowen
