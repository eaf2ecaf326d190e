#include "hotkeys/HotKeyCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHotKeys.h"

namespace mirrowen {
namespace {

using test::Combination;
using test::FakeBox;
using test::FakeField;
using test::FakeService;

constexpr std::uint16_t kKeyK = 75, kKeyLeft = 0x25, kKeyF5 = 0x74, kKeyCtrl = 17, kKeyCapsLock = 20;
constexpr std::uint16_t kKeyF4 = 0x73, kKeyPrintScreen = 0x2C;
constexpr TShiftState kCtrl{.Ctrl = true};
constexpr TShiftState kCtrlAlt{.Alt = true, .Ctrl = true};

class HotKeyCaptureTest : public testing::Test {
 protected:
  HotKeyCaptureTest() {
    for (int id = 1; id <= kHotKeyCount; ++id) {
      boxes[id].onClick = [this, id] { ToggleHotKey(hotKeys, service, id, boxes[id]); };
      captureFields[id].Bind(fields[id]);
    }
  }
  bool Press(int id, std::uint16_t key, TShiftState shift) {
    return CaptureKey(hotKeys, service, id, key, shift, captureFields[id], boxes[id]);
  }
  // The user ticks or unticks the box.
  void Click(int id) { boxes[id].SetChecked(!boxes[id].checked); }
  void MakeActive(int id, std::uint16_t key, TShiftState shift) {
    Press(id, key, shift);
    Click(id);
    ASSERT_EQ(boxes[id].Caption(), kCaptionActive);
    service.calls.clear();
    boxes[id].captions.clear();
  }

  HotKeyTable hotKeys{};
  FakeService service;
  FakeBox boxes[kHotKeyCount + 1];
  FakeField fields[kHotKeyCount + 1];  // what each field shows
  CaptureField captureFields[kHotKeyCount + 1];
};

TEST_F(HotKeyCaptureTest, KeysIntoAnOffSlotAreOnlyStoredAndShown) {
  EXPECT_FALSE(Press(1, kKeyCtrl, kCtrl));
  EXPECT_EQ(fields[1].text, "Ctrl+");
  EXPECT_EQ(hotKeys[1].Modifiers, 0u);
  EXPECT_EQ(hotKeys[1].Key, 0);
  EXPECT_TRUE(Press(1, kKeyK, kCtrl));
  EXPECT_EQ(fields[1].text, "Ctrl+K");
  EXPECT_EQ(captureFields[1].Committed(), "Ctrl+K");
  EXPECT_EQ(hotKeys[1].Modifiers, kModControl);
  EXPECT_EQ(hotKeys[1].Key, kKeyK);
  EXPECT_FALSE(Press(2, kKeyCapsLock, {}));
  EXPECT_EQ(fields[2].text, "ERROR");
  EXPECT_EQ(captureFields[2].Committed(), "");
  EXPECT_TRUE(service.calls.empty());
  EXPECT_TRUE(boxes[1].captions.empty());
  EXPECT_EQ(hotKeys[1].Active, 0);
}

TEST_F(HotKeyCaptureTest, SwitchingOnRegistersAndOffUnregisters) {
  Press(3, kKeyLeft, kCtrlAlt);
  Click(3);
  EXPECT_EQ(service.calls, (std::vector<std::string>{"R3:3:37"}));
  EXPECT_EQ(hotKeys[3].Active, 1);
  EXPECT_EQ(boxes[3].Caption(), kCaptionActive);
  Click(3);
  EXPECT_EQ(service.calls, (std::vector<std::string>{"R3:3:37", "U3"}));
  EXPECT_EQ(hotKeys[3].Active, 0);
  EXPECT_FALSE(boxes[3].checked);
  EXPECT_EQ(boxes[3].Caption(), kCaptionDisabled);
  EXPECT_TRUE(service.registered.empty());
}

TEST_F(HotKeyCaptureTest, SwitchingOnASlotWithoutKeyFallsBackToDisabled) {
  Click(4);
  EXPECT_FALSE(boxes[4].checked);
  EXPECT_EQ(boxes[4].clicks, 2);  // the user's click, then the one nested switch-off
  EXPECT_EQ(boxes[4].captions, (std::vector<std::string>{"Disabled", "Disabled"}));
  EXPECT_TRUE(service.calls.empty());
}

TEST_F(HotKeyCaptureTest, RefusedRegistrationShowsErrorAndCanBeRetried) {
  service.takenElsewhere.insert({kModControl, kKeyK});
  Press(5, kKeyK, kCtrl);
  Click(5);
  EXPECT_FALSE(boxes[5].checked);
  EXPECT_EQ(hotKeys[5].Active, 0);
  EXPECT_EQ(boxes[5].captions, (std::vector<std::string>{"Disabled", "Error"}));
  EXPECT_EQ(service.calls, (std::vector<std::string>{"R5:2:75"}));
  // The slot keeps its combination, so ticking again retries once the other program let go.
  service.takenElsewhere.clear();
  Click(5);
  EXPECT_EQ(boxes[5].Caption(), kCaptionActive);
  EXPECT_EQ(hotKeys[5].Active, 1);
}

TEST_F(HotKeyCaptureTest, SecondSlotWithTheSameCombinationIsRefused) {
  // Captured while nothing holds it: once slot 1 is on, its presses no longer change slot 2.
  Press(2, kKeyF5, kCtrlAlt);
  MakeActive(1, kKeyF5, kCtrlAlt);
  Click(2);
  EXPECT_EQ(boxes[2].Caption(), kCaptionError);
  EXPECT_FALSE(boxes[2].checked);
  EXPECT_EQ(hotKeys[1].Active, 1);
  EXPECT_EQ(boxes[1].Caption(), kCaptionActive);
  EXPECT_EQ(service.registered.at(1), (Combination{3, kKeyF5}));
}

TEST_F(HotKeyCaptureTest, NewCombinationInAnActiveSlotReplacesTheRegistration) {
  MakeActive(1, kKeyLeft, kCtrlAlt);
  Press(1, kKeyF5, kCtrl);
  EXPECT_EQ(service.calls, (std::vector<std::string>{"U1", "R1:2:116"}));
  EXPECT_EQ(fields[1].text, "Ctrl+F5");
  EXPECT_EQ(hotKeys[1].Active, 1);
  EXPECT_TRUE(boxes[1].captions.empty());  // stays "Active"
  // The combination the slot now holds changes nothing: its registration is kept as it is.
  Press(1, kKeyF5, kCtrl);
  EXPECT_EQ(service.calls, (std::vector<std::string>{"U1", "R1:2:116"}));
  EXPECT_EQ(hotKeys[1].Active, 1);
}

TEST_F(HotKeyCaptureTest, RefusedReplacementLeavesTheSlotSetWithError) {
  MakeActive(6, kKeyLeft, kCtrlAlt);
  service.takenElsewhere.insert({kModControl, kKeyK});
  Press(6, kKeyK, kCtrl);
  // Unregistered once only: the nested click finds Active already cleared.
  EXPECT_EQ(service.calls, (std::vector<std::string>{"U6", "R6:2:75"}));
  EXPECT_FALSE(boxes[6].checked);
  EXPECT_EQ(boxes[6].captions, (std::vector<std::string>{"Disabled", "Error"}));
  EXPECT_EQ(hotKeys[6].Active, 0);
  EXPECT_EQ(hotKeys[6].Key, kKeyK);
  EXPECT_EQ(fields[6].text, "Ctrl+K");
  EXPECT_TRUE(service.registered.empty());
}

struct IncompletePress {
  const char* name;
  std::uint16_t key;
  TShiftState shift;
  const char* shown;  // while held
};

// What the system's own chords and a hot key's press leave in a field: the key-downs before the
// system takes over. None may touch the slot; each shows until released, then the slot's text.
TEST_F(HotKeyCaptureTest, APressThatCompletesNoCombinationLeavesAnActiveSlotAlone) {
  constexpr std::uint16_t kKeyAlt = 18, kKeyLeftWin = 0x5B, kKeyComma = 0xBC;
  const IncompletePress presses[] = {
      {"Windows key alone", kKeyLeftWin, {}, "ERROR"},
      {"Alt alone (Alt+Tab begins)", kKeyAlt, {.Alt = true}, "Alt+"},
      {"Ctrl then Alt (Ctrl+Alt+Del, AltGr, a hot key's modifiers)", kKeyAlt, kCtrlAlt, "Ctrl+Alt+"},
      {"Caps Lock", kKeyCapsLock, {}, "ERROR"},
      {"a key without a name after Ctrl", kKeyComma, kCtrl, "Ctrl+"},
      {"Alt+F4, which closes the window", kKeyF4, {.Alt = true}, "Alt+F4"},
      {"the slot's own active combination", kKeyLeft, kCtrlAlt, "Ctrl+Alt+Left"},
      {"another active slot's combination (Print Screen's key-up after its hot key)", kKeyPrintScreen, {},
       "Print Screen"},
  };
  MakeActive(3, kKeyPrintScreen, {});
  MakeActive(7, kKeyLeft, kCtrlAlt);
  for (const IncompletePress& press : presses) {
    SCOPED_TRACE(press.name);
    EXPECT_FALSE(Press(7, press.key, press.shift));
    EXPECT_EQ(fields[7].text, press.shown);
    EXPECT_EQ(hotKeys[7].Modifiers, 3u);
    EXPECT_EQ(hotKeys[7].Key, kKeyLeft);
    EXPECT_EQ(hotKeys[7].Active, 1);
    EXPECT_TRUE(boxes[7].checked);
    EXPECT_TRUE(boxes[7].captions.empty());
    EXPECT_TRUE(service.calls.empty());
    EXPECT_EQ(service.registered.at(7), (Combination{3, kKeyLeft}));
    EXPECT_EQ(service.registered.at(3), (Combination{0, kKeyPrintScreen}));
    ReleaseKey(captureFields[7], {});
    EXPECT_EQ(fields[7].text, "Ctrl+Alt+Left");
  }
}

struct NearHeldPress {
  const char* name;
  std::uint16_t key;
  TShiftState shift;
};

// Slot 3 holds Print Screen switched on, slot 4 Ctrl+K switched off, slot 5 a loaded record's
// Alt+F5 with the Windows key's bit, switched on. A press that none of those registrations
// answers is a combination of its own and is captured into slot 6.
TEST_F(HotKeyCaptureTest, ACombinationNoActiveSlotHoldsIsCaptured) {
  constexpr std::uint32_t kModWin = 8;
  MakeActive(3, kKeyPrintScreen, {});
  Press(4, kKeyK, kCtrl);
  hotKeys[5] = {kModAlt | kModWin, kKeyF5, 1};
  const NearHeldPress presses[] = {
      {"Print Screen with Ctrl", kKeyPrintScreen, kCtrl},
      {"a switched-off slot's combination", kKeyK, kCtrl},
      {"an active combination without its Windows key", kKeyF5, {.Alt = true}},
      {"Alt+Shift+F4", kKeyF4, {.Shift = true, .Alt = true}},
  };
  for (const NearHeldPress& press : presses) {
    SCOPED_TRACE(press.name);
    EXPECT_TRUE(Press(6, press.key, press.shift));
    EXPECT_EQ(hotKeys[6].Key, press.key);
    EXPECT_EQ(hotKeys[6].Modifiers, ShiftToModifiers(press.shift));
  }
  EXPECT_EQ(hotKeys[4].Key, kKeyK);
  EXPECT_EQ(service.registered.at(3), (Combination{0, kKeyPrintScreen}));
}

struct SystemKeyCase {
  const char* name;
  std::uint16_t key;
  TShiftState shift;
  bool passedOn;
};

// A key field's system keys: Alt+F4 goes on and closes the window; the rest are the field's, so
// no system menu opens and no menu mode begins.
TEST(SystemKeys, OnlyTheCloseChordGoesOnFromAKeyField) {
  constexpr std::uint16_t kKeyAlt = 18, kKeySpace = 32, kKeyF10 = 0x79;
  const SystemKeyCase cases[] = {
      {"Alt+F4", kKeyF4, {.Alt = true}, true},
      {"Alt+Space (the system menu)", kKeySpace, {.Alt = true}, false},
      {"Alt alone, pressed or let go (menu mode)", kKeyAlt, {.Alt = true}, false},
      {"Alt let go, nothing held any more", kKeyAlt, {}, false},
      {"F10 alone (menu mode)", kKeyF10, {}, false},
      {"Shift+F10", kKeyF10, {.Shift = true}, false},
      {"Alt+letter (a menu's mnemonic)", kKeyK, {.Alt = true}, false},
      {"Alt+Shift+F4", kKeyF4, {.Shift = true, .Alt = true}, false},
      {"F4 let go after Alt", kKeyF4, {}, false},
  };
  for (const SystemKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PassesSystemKeyOn(c.shift, c.key), c.passedOn);
  }
}

TEST_F(HotKeyCaptureTest, TheFieldShowsItsCommittedTextOnceTheLastModifierIsLetGo) {
  // Never given a combination: the field goes back to empty.
  Press(4, kKeyCtrl, kCtrl);
  ReleaseKey(captureFields[4], {});
  EXPECT_EQ(fields[4].text, "");
  // A loaded text counts as committed, whatever it reads.
  captureFields[5].SetText("ERROR");
  Press(5, kKeyCtrl, kCtrl);
  Press(5, 18, kCtrlAlt);
  ReleaseKey(captureFields[5], kCtrl);  // Alt let go, Ctrl still held
  EXPECT_EQ(fields[5].text, "Ctrl+Alt+");
  ReleaseKey(captureFields[5], {});
  EXPECT_EQ(fields[5].text, "ERROR");
  // A completed combination is committed at once; its key's release changes nothing.
  Press(5, kKeyK, kCtrl);
  ReleaseKey(captureFields[5], kCtrl);
  EXPECT_EQ(fields[5].text, "Ctrl+K");
  Press(5, kKeyCtrl, kCtrl);
  captureFields[5].ShowCommitted();  // the focus left the field with Ctrl held
  EXPECT_EQ(fields[5].text, "Ctrl+K");
}

TEST_F(HotKeyCaptureTest, UnregisterActiveReleasesExactlyTheActiveIdsInOrder) {
  MakeActive(8, kKeyK, kCtrl);
  MakeActive(2, kKeyF5, kCtrl);
  MakeActive(5, kKeyLeft, kCtrl);
  Click(5);
  service.calls.clear();
  UnregisterActive(hotKeys, service);
  EXPECT_EQ(service.calls, (std::vector<std::string>{"U2", "U8"}));
  EXPECT_EQ(hotKeys[2].Active, 1);  // the flags are left for the save that follows
  EXPECT_TRUE(boxes[8].checked);
}

}  // namespace
}  // namespace mirrowen
