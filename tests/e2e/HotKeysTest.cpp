// Capturing combinations with real key presses, switching hot keys on and off, refusals, and
// presses of the registered combinations reaching the player.
#include <gtest/gtest.h>

#include "player/PlayerProtocol.h"
#include "support/HotKeyRows.h"

namespace e2e {
namespace {

using HotKeysTest = HotKeyRowsTest;

struct CaptureCase {
  const char* name;
  std::vector<WORD> chord;
  const char* held;      // while every key of the chord is down
  const char* released;  // once all are up: the last combination completed
};

// One field takes every combination in turn; a completed one replaces the last, and a press that
// completes none is only shown while held.
TEST_F(HotKeysTest, AFieldShowsEachCombinationAsPressed) {
  ASSERT_TRUE(StartLoaded());
  const CaptureCase cases[] = {
      {"modifier alone", {VK_CONTROL}, "Ctrl+", ""},
      {"letter with Ctrl", {VK_CONTROL, 'K'}, "Ctrl+K", "Ctrl+K"},
      {"Alt combination (a system key)", {VK_CONTROL, VK_MENU, VK_LEFT}, "Ctrl+Alt+Left", "Ctrl+Alt+Left"},
      {"Shift before Ctrl is shown after it", {VK_SHIFT, VK_CONTROL, VK_F7}, "Ctrl+Shift+F7", "Ctrl+Shift+F7"},
      {"key without a name, no modifier", {VK_OEM_COMMA}, "ERROR", "Ctrl+Shift+F7"},
      {"key without a name after Ctrl", {VK_CONTROL, VK_OEM_COMMA}, "Ctrl+", "Ctrl+Shift+F7"},
      {"Ctrl+Tab stays in the field", {VK_CONTROL, VK_TAB}, "Ctrl+Tab", "Ctrl+Tab"},
      {"media key after Ctrl", {VK_CONTROL, VK_VOLUME_UP}, "Ctrl+Volume Up", "Ctrl+Volume Up"},
      {"F24", {VK_F24}, "F24", "F24"},
      {"keypad sign", {VK_SHIFT, VK_ADD}, "Shift++", "Shift++"},
  };
  ASSERT_TRUE(FocusField(4));
  for (const CaptureCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (WORD key : c.chord) SendKeyDown(key);
    EXPECT_TRUE(WaitUntil([&] { return FieldText(4) == c.held; }, 3000)) << "held, reads \"" << FieldText(4) << "\"";
    for (auto key = c.chord.rbegin(); key != c.chord.rend(); ++key) SendKeyUp(*key);
    EXPECT_TRUE(WaitUntil([&] { return FieldText(4) == c.released; }, 3000))
        << "released, reads \"" << FieldText(4) << "\"";
    EXPECT_EQ(MirrowenFocus(), Field(4));
  }
  // Capturing only stores: the boxes are untouched.
  EXPECT_EQ(Caption(4), "Disabled");
  EXPECT_FALSE(Checked(4));
  EXPECT_TRUE(ComboFree(kModShift, VK_ADD));
  // Stored as the field shows it.
  ASSERT_TRUE(CloseMirrowen());
  const auto saved = ReadSettings();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->data, (Bytes{0, 0, 0, VK_ADD, 0, 0, 0, 0, 0, 0x04, 0, 0, 0, 0}));
}

// Windows sends a field only the key-up of Print Screen: that key-up is the press, with the
// modifiers held as it comes. A key-down before it (Wine sends one) adds nothing.
TEST_F(HotKeysTest, PrintScreenIsCapturedFromItsKeyUpAndRegisters) {
  ASSERT_TRUE(StartLoaded());
  ASSERT_TRUE(FocusField(2));
  SendKeyDown(VK_CONTROL);
  SendKeyUp(VK_SNAPSHOT);
  SendKeyUp(VK_CONTROL);
  EXPECT_TRUE(WaitUntil([&] { return FieldText(2) == "Ctrl+Print Screen"; }, 3000)) << FieldText(2);

  // Down and up, as Wine sends them: one press, from the key-up.
  SendKeyDown(VK_SNAPSHOT);
  EXPECT_FALSE(WaitUntil([&] { return FieldText(2) != "Ctrl+Print Screen"; }, 500)) << "the key-down was taken";
  SendKeyUp(VK_SNAPSHOT);
  EXPECT_TRUE(WaitUntil([&] { return FieldText(2) == "Print Screen"; }, 3000)) << FieldText(2);
  ClickBox(2);
  EXPECT_EQ(Caption(2), "Active");
  EXPECT_FALSE(ComboFree(0, VK_SNAPSHOT));

  // A lone key-up with Ctrl held replaces the active registration.
  ASSERT_TRUE(FocusField(2));
  SendKeyDown(VK_CONTROL);
  SendKeyUp(VK_SNAPSHOT);
  SendKeyUp(VK_CONTROL);
  EXPECT_TRUE(WaitUntil([&] { return FieldText(2) == "Ctrl+Print Screen"; }, 3000)) << FieldText(2);
  EXPECT_EQ(Caption(2), "Active");
  EXPECT_FALSE(ComboFree(kModControl, VK_SNAPSHOT));
  EXPECT_TRUE(ComboFree(0, VK_SNAPSHOT));
}

TEST_F(HotKeysTest, PlainTabMovesTheFocusOnAndIsNotCaptured) {
  ASSERT_TRUE(StartLoaded());
  ASSERT_TRUE(Capture(1, {VK_CONTROL, 'Q'}, "Ctrl+Q"));
  SendChord({VK_TAB});
  // The tab order runs button, key field, check box along each row.
  EXPECT_TRUE(WaitUntil([&] { return MirrowenFocus() == Box(1); }, 3000));
  EXPECT_EQ(FieldText(1), "Ctrl+Q");
  // The Shift reaches the field on its own and shows while held; the Tab only moves the focus
  // back, and the field, left, shows its combination again.
  ASSERT_TRUE(FocusField(1));
  SendKeyDown(VK_SHIFT);
  EXPECT_TRUE(WaitUntil([&] { return FieldText(1) == "Shift+"; }, 3000));
  SendChord({VK_TAB});
  EXPECT_TRUE(WaitUntil([&] { return MirrowenFocus() == FindChild(form_, "Button", "Previous"); }, 3000));
  EXPECT_TRUE(WaitUntil([&] { return FieldText(1) == "Ctrl+Q"; }, 3000)) << "reads \"" << FieldText(1) << "\"";
  SendKeyUp(VK_SHIFT);
}

TEST_F(HotKeysTest, SwitchingABoxOnRegistersAndOffReleases) {
  ASSERT_TRUE(StartLoaded());
  ASSERT_TRUE(StartPlayer());
  ASSERT_TRUE(WaitPolled());

  // No key yet: the box springs back.
  ClickBox(3);
  EXPECT_EQ(Caption(3), "Disabled");
  EXPECT_FALSE(Checked(3));

  ASSERT_TRUE(Capture(3, {VK_CONTROL, VK_MENU, 'P'}, "Ctrl+Alt+P"));
  ClickBox(3);
  EXPECT_EQ(Caption(3), "Active");
  EXPECT_TRUE(Checked(3));
  EXPECT_FALSE(ComboFree(kModControl | kModAlt, 'P'));
  ASSERT_TRUE(script_->Reset());
  SendChord({VK_CONTROL, VK_MENU, 'P'});
  ASSERT_TRUE(script_->WaitForCommands(1));
  EXPECT_EQ(script_->Commands().at(0).id, mirrowen::PC_PAUSE);
  // A hot key's press never reaches the field.
  EXPECT_EQ(FieldText(3), "Ctrl+Alt+P");

  // A new combination in an active slot replaces the registration.
  ASSERT_TRUE(Capture(3, {VK_CONTROL, VK_SHIFT, 'P'}, "Ctrl+Shift+P"));
  EXPECT_EQ(Caption(3), "Active");
  EXPECT_TRUE(ComboFree(kModControl | kModAlt, 'P'));
  EXPECT_FALSE(ComboFree(kModControl | kModShift, 'P'));

  ClickBox(3);
  EXPECT_EQ(Caption(3), "Disabled");
  EXPECT_FALSE(Checked(3));
  EXPECT_TRUE(ComboFree(kModControl | kModShift, 'P'));
}

TEST_F(HotKeysTest, ACombinationHeldByAnotherProgramIsRefusedUntilReleased) {
  ASSERT_TRUE(StartLoaded());
  ASSERT_TRUE(Capture(5, {VK_CONTROL, VK_MENU, 'N'}, "Ctrl+Alt+N"));
  constexpr int kHeld = 0x1234;
  ASSERT_TRUE(RegisterHotKey(nullptr, kHeld, kModControl | kModAlt, 'N'));
  ClickBox(5);
  EXPECT_EQ(Caption(5), "Error");
  EXPECT_FALSE(Checked(5));
  UnregisterHotKey(nullptr, kHeld);
  ClickBox(5);
  EXPECT_EQ(Caption(5), "Active");
  EXPECT_TRUE(Checked(5));
  EXPECT_FALSE(ComboFree(kModControl | kModAlt, 'N'));
}

TEST_F(HotKeysTest, TheSecondSlotWithTheSameCombinationIsRefused) {
  ASSERT_TRUE(StartLoaded());
  // Captured while nothing holds it: a held combination's presses go to its holder, not the field.
  ASSERT_TRUE(Capture(7, {VK_CONTROL, VK_MENU, VK_UP}, "Ctrl+Alt+Up"));
  ASSERT_TRUE(Capture(8, {VK_CONTROL, VK_MENU, VK_UP}, "Ctrl+Alt+Up"));
  ClickBox(7);
  ClickBox(8);
  EXPECT_EQ(Caption(7), "Active");
  EXPECT_TRUE(Checked(7));
  EXPECT_EQ(Caption(8), "Error");
  EXPECT_FALSE(Checked(8));
}

// Slot 1 Ctrl+Alt+Left and slot 2 Ctrl+Alt+F5 switched on, slot 8 Shift+Down off.
const Bytes kWorkedExample{0x25, 0x74, 0, 0, 0, 0, 0, 0x28, 0x33, 0, 0, 0x04, 0x03, 0};

struct IncompleteCase {
  const char* name;
  std::vector<WORD> held;   // pressed in this order into Edit1, then held
  const char* shown;        // Edit1's text while they are held
  std::uint32_t fired;      // the command of a hot key that the last key completes; 0 for none
  bool focusMoves = false;  // the focus goes to Edit3 while the keys are held
};

// What the system's own chords and the hot keys leave in a key field: key-downs that complete no
// combination. Each row with the worked example loaded, both its hot keys active, and the player
// running. None may change the slot, the record or the next start.
TEST_F(HotKeysTest, APressThatCompletesNoCombinationLeavesTheActiveSlotAlone) {
  const IncompleteCase cases[] = {
      {"the Windows key alone", {VK_LWIN}, "ERROR", 0},
      {"Alt alone, as Alt+Tab begins", {VK_MENU}, "Alt+", 0},
      {"Ctrl+Alt, as Ctrl+Alt+Del and AltGr begin", {VK_CONTROL, VK_MENU}, "Ctrl+Alt+", 0},
      {"Caps Lock", {VK_CAPITAL}, "ERROR", 0},
      {"the slot's own active combination", {VK_CONTROL, VK_MENU, VK_LEFT}, "Ctrl+Alt+", mirrowen::PC_PREVIOUS},
      {"another slot's active combination", {VK_CONTROL, VK_MENU, VK_F5}, "Ctrl+Alt+", mirrowen::PC_PLAY},
      {"the focus moved to another field while Ctrl is held", {VK_CONTROL}, "Ctrl+", 0, true},
  };
  for (const IncompleteCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteSettings(kWorkedExample));
    ASSERT_TRUE(StartPlayer());
    ASSERT_TRUE(StartLoaded());
    ASSERT_TRUE(WaitPolled());
    ASSERT_TRUE(FocusField(1));
    ASSERT_EQ(FieldText(1), "Ctrl+Alt+Left");
    ASSERT_TRUE(script_->Reset());

    for (WORD key : c.held) SendKeyDown(key);
    EXPECT_TRUE(WaitUntil([&] { return FieldText(1) == c.shown; }, 3000)) << "held, reads \"" << FieldText(1) << "\"";
    if (c.fired != 0) {
      EXPECT_TRUE(script_->WaitForCommands(1));
    }
    if (c.focusMoves) {
      EXPECT_TRUE(FocusField(3));
      EXPECT_TRUE(WaitUntil([&] { return FieldText(1) == "Ctrl+Alt+Left"; }, 3000))
          << "left, reads \"" << FieldText(1) << "\"";
    }
    for (auto key = c.held.rbegin(); key != c.held.rend(); ++key) SendKeyUp(*key);
    EXPECT_TRUE(WaitUntil([&] { return FieldText(1) == "Ctrl+Alt+Left"; }, 3000))
        << "released, reads \"" << FieldText(1) << "\"";
    if (c.held.front() == VK_CAPITAL) SendChord({VK_CAPITAL});  // Caps Lock off again
    EXPECT_EQ(Caption(1), "Active");
    EXPECT_EQ(Caption(2), "Active");

    // Both hot keys still fire. A real click first ends the system menu's keyboard mode that a
    // lone Alt leaves under Wine.
    ASSERT_TRUE(FocusField(3));
    SendChord({VK_CONTROL, VK_MENU, VK_LEFT});
    SendChord({VK_CONTROL, VK_MENU, VK_F5});
    std::vector<std::uint32_t> expected{mirrowen::PC_PREVIOUS, mirrowen::PC_PLAY};
    if (c.fired != 0) expected.insert(expected.begin(), c.fired);
    EXPECT_TRUE(script_->WaitForCommands(expected.size()));
    std::vector<std::uint32_t> received;
    for (const PlayerCommand& command : script_->Commands()) received.push_back(command.id);
    EXPECT_EQ(received, expected);

    ASSERT_TRUE(CloseMirrowen());
    const auto saved = ReadSettings();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->data, kWorkedExample);
    ASSERT_TRUE(StartLoaded());
    EXPECT_EQ(FieldText(1), "Ctrl+Alt+Left");
    EXPECT_EQ(FieldText(2), "Ctrl+Alt+F5");
    EXPECT_EQ(Caption(1), "Active");
    EXPECT_EQ(Caption(2), "Active");
    ASSERT_TRUE(CloseMirrowen());
    script_.reset();
    player_.Kill();
  }
}

// Three slots set, two of them switched on: at the end exactly those two are released and the
// record holds all three.
TEST_F(HotKeysTest, ExitReleasesTheActiveCombinationsAndSavesThem) {
  ASSERT_TRUE(StartLoaded());
  ASSERT_TRUE(Capture(2, {VK_CONTROL, VK_MENU, 'Y'}, "Ctrl+Alt+Y"));
  ASSERT_TRUE(Capture(6, {VK_SHIFT, VK_MENU, VK_INSERT}, "Alt+Shift+Ins"));
  ASSERT_TRUE(Capture(8, {VK_CONTROL, VK_NEXT}, "Ctrl+Page Down"));
  ClickBox(2);
  ClickBox(8);
  ASSERT_EQ(Caption(2), "Active");
  ASSERT_EQ(Caption(8), "Active");
  EXPECT_FALSE(ComboFree(kModControl | kModAlt, 'Y'));
  EXPECT_FALSE(ComboFree(kModControl, VK_NEXT));
  ASSERT_TRUE(CloseMirrowen());
  EXPECT_TRUE(ComboFree(kModControl | kModAlt, 'Y'));
  EXPECT_TRUE(ComboFree(kModControl, VK_NEXT));
  const auto saved = ReadSettings();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->type, static_cast<DWORD>(REG_NONE));
  EXPECT_EQ(saved->data, (Bytes{0, 'Y', 0, 0, 0, VK_INSERT, 0, VK_NEXT, 0x03, 0x00, 0x05, 0x02, 0x82, 0}));
}

// Media keys and F13 to F24: a media key alone and F13 after Ctrl, captured from real
// presses, registered, pressed again, saved as their key bytes and named again at the next start.
TEST_F(HotKeysTest, AMediaKeyAndF13AreCapturedRegisteredAndKept) {
  ASSERT_TRUE(StartLoaded());
  ASSERT_TRUE(StartPlayer());
  ASSERT_TRUE(WaitPolled());
  ASSERT_TRUE(Capture(5, {VK_MEDIA_NEXT_TRACK}, "Next Track"));
  ASSERT_TRUE(Capture(2, {VK_CONTROL, VK_F13}, "Ctrl+F13"));
  ClickBox(5);
  ClickBox(2);
  ASSERT_EQ(Caption(5), "Active");
  ASSERT_EQ(Caption(2), "Active");
  EXPECT_FALSE(ComboFree(0, VK_MEDIA_NEXT_TRACK));
  EXPECT_FALSE(ComboFree(kModControl, VK_F13));

  ASSERT_TRUE(MinimizeToTray());
  ASSERT_TRUE(script_->Reset());
  SendChord({VK_MEDIA_NEXT_TRACK});
  ASSERT_TRUE(script_->WaitForCommands(1));
  SendChord({VK_CONTROL, VK_F13});
  ASSERT_TRUE(script_->WaitForCommands(2));
  // Once each: a key-up or a repeat that fired again would show as a third command.
  EXPECT_FALSE(script_->WaitForCommands(3, 500));
  const std::vector<PlayerCommand> commands = script_->Commands();
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].id, mirrowen::PC_NEXT);
  EXPECT_EQ(commands[1].id, mirrowen::PC_PLAY);

  ASSERT_TRUE(CloseMirrowen());
  EXPECT_TRUE(ComboFree(0, VK_MEDIA_NEXT_TRACK));
  const auto saved = ReadSettings();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->data, (Bytes{0, VK_F13, 0, 0, VK_MEDIA_NEXT_TRACK, 0, 0, 0, 0x02, 0x00, 0x00, 0x00, 0x12, 0}));

  ASSERT_TRUE(StartLoaded());
  EXPECT_EQ(FieldText(2), "Ctrl+F13");
  EXPECT_EQ(FieldText(5), "Next Track");
  EXPECT_EQ(Caption(2), "Active");
  EXPECT_EQ(Caption(5), "Active");
  EXPECT_FALSE(ComboFree(kModControl, VK_F13));
}

// Every slot loaded switched on; a real press of each combination reaches the player as its
// action's command, whether the window is shown or sits in the tray.
TEST_F(HotKeysTest, EachRegisteredCombinationSendsItsCommand) {
  const Bytes record{'1', '2', '3', '4', '5', '6', VK_UP, VK_DOWN, 0x33, 0x33, 0x33, 0x66, 0xFF, 0};
  ASSERT_TRUE(WriteSettings(record));
  ASSERT_TRUE(StartPlayer());
  ASSERT_TRUE(StartLoaded());
  ASSERT_TRUE(WaitPolled());
  for (int id = 1; id <= 8; ++id) ASSERT_EQ(Caption(id), "Active") << "slot " << id;

  struct Press {
    std::vector<WORD> chord;
    std::uint32_t command;
  };
  const Press presses[] = {
      {{VK_CONTROL, VK_MENU, '1'}, mirrowen::PC_PREVIOUS},  {{VK_CONTROL, VK_MENU, '2'}, mirrowen::PC_PLAY},
      {{VK_CONTROL, VK_MENU, '3'}, mirrowen::PC_PAUSE},     {{VK_CONTROL, VK_MENU, '4'}, mirrowen::PC_STOP},
      {{VK_CONTROL, VK_MENU, '5'}, mirrowen::PC_NEXT},      {{VK_CONTROL, VK_MENU, '6'}, mirrowen::PC_OPENFILES},
      {{VK_CONTROL, VK_SHIFT, VK_UP}, mirrowen::PC_VOLUMEUP}, {{VK_CONTROL, VK_SHIFT, VK_DOWN}, mirrowen::PC_VOLUMEDOWN},
  };
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "shown" : "in the tray");
    if (shown) {
      ASSERT_TRUE(ShowFromTray());
    }
    ASSERT_TRUE(script_->Reset());
    for (const Press& press : presses) {
      for (WORD key : press.chord) SendKeyDown(key);
      for (auto key = press.chord.rbegin(); key != press.chord.rend(); ++key) SendKeyUp(*key);
    }
    ASSERT_TRUE(script_->WaitForCommands(8));
    const std::vector<PlayerCommand> commands = script_->Commands();
    ASSERT_EQ(commands.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(commands[i].id, presses[i].command) << "press " << i + 1;
  }
}

}  // namespace
}  // namespace e2e
