// Keys that must not go into a key field or out of it: those typed while the window sits in the
// tray, the system keys, and the press of a combination that an active slot holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "player/PlayerProtocol.h"
#include "support/HotKeyRows.h"

namespace e2e {
namespace {

// Slot 1 Ctrl+Alt+Left and slot 2 Ctrl+Alt+F5 switched on, slot 8 Shift+Down off.
const Bytes kWorkedExample{0x25, 0x74, 0, 0, 0, 0, 0, 0x28, 0x33, 0, 0, 0x04, 0x03, 0};

class KeyFieldsTest : public HotKeyRowsTest {
 protected:
  // The record at exit, after the close box.
  ::testing::AssertionResult RecordAtExitIs(const Bytes& expected) {
    if (auto closed = CloseMirrowen(); !closed) return closed;
    const auto saved = ReadSettings();
    if (!saved) return ::testing::AssertionFailure() << "no record";
    if (saved->data != expected) {
      std::string bytes;
      char hex[4];
      for (std::uint8_t byte : saved->data) bytes.append(hex, std::snprintf(hex, sizeof hex, " %02x", byte));
      return ::testing::AssertionFailure() << "the record became" << bytes;
    }
    return ::testing::AssertionSuccess();
  }
};

struct MenuEnd {
  const char* name;
  std::function<void(HWND menu)> close;
};

// Edit2 had the focus when the window went to the tray. The menu that a right click on the icon
// opens brings the hidden window to the front; once it is closed, letters typed reach no field.
TEST_F(KeyFieldsTest, LettersTypedAfterTheTrayMenuClosesReachNoField) {
  const MenuEnd ends[] = {
      {"Esc", [](HWND) { SendChord({VK_ESCAPE}); }},
      {"a click elsewhere",
       [](HWND menu) {
         RECT place{};
         GetWindowRect(menu, &place);
         ClickAt({place.right + 150, place.bottom + 150});
       }},
  };
  for (const MenuEnd& end : ends) {
    SCOPED_TRACE(end.name);
    ASSERT_TRUE(WriteSettings(kWorkedExample));
    ASSERT_TRUE(StartLoaded());
    ASSERT_TRUE(FocusField(2));
    ASSERT_TRUE(MinimizeToTray());

    // A real right click; under Wine the menu now and then closes at once after a minimize, as
    // it does when the window could not come to the front, and a second click stands for the
    // user's.
    HWND menu = nullptr;
    for (int attempt = 0; attempt < 4 && !menu; ++attempt) {
      const auto icons = TrayIcons();
      ASSERT_EQ(icons.size(), 1u);
      ClickWindow(icons[0], true);
      menu = WaitForPopupMenu(mirrowen_.Pid(), 2000);
      if (menu) {
        // Answered once Mirrowen's thread runs the menu's loop, which then takes the keys.
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(menu, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, Scaled(2000), &ignored);
        if (!IsWindowVisible(menu)) menu = nullptr;
      }
    }
    ASSERT_NE(menu, nullptr) << "the tray menu did not open";
    end.close(menu);
    ASSERT_TRUE(WaitPopupMenuClosed(mirrowen_.Pid()));

    for (WORD letter : {'H', 'J'}) SendChord({letter});
    EXPECT_FALSE(WaitUntil([&] { return FieldText(2) != "Ctrl+Alt+F5"; }, 1500))
        << "Edit2 reads \"" << FieldText(2) << "\"";
    EXPECT_EQ(Caption(2), "Active");
    EXPECT_TRUE(ComboFree(0, 'H'));
    EXPECT_TRUE(ComboFree(0, 'J'));
    EXPECT_FALSE(Shown());

    // Shown again, the field has the focus back.
    ASSERT_TRUE(ShowFromTray());
    EXPECT_TRUE(WaitUntil([&] { return MirrowenFocus() == Field(2); }, 3000));
    EXPECT_TRUE(RecordAtExitIs(kWorkedExample));
  }
}

// Alt+F4 in a key field closes the program as the close box does, and is never stored.
TEST_F(KeyFieldsTest, AltF4InAKeyFieldEndsTheProgramWithTheRecordAsItWas) {
  ASSERT_TRUE(WriteSettings(kWorkedExample));
  ASSERT_TRUE(StartLoaded());
  ASSERT_TRUE(FocusField(2));
  SendChord({VK_MENU, VK_F4});
  EXPECT_EQ(mirrowen_.WaitExit(10000), std::optional<DWORD>(0));
  const auto saved = ReadSettings();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->data, kWorkedExample);
}

struct SystemKeyLeadIn {
  const char* name;
  std::vector<WORD> chord;
  int field;
};

// The system keys are the field's: none opens the system menu or enters menu mode, which would
// take the Ctrl+K that follows.
TEST_F(KeyFieldsTest, SystemKeysInAKeyFieldOpenNoMenuAndLeaveTheNextPressToIt) {
  const SystemKeyLeadIn leadIns[] = {
      {"Alt+Space", {VK_MENU, VK_SPACE}, 3},
      {"Alt alone", {VK_MENU}, 4},
      {"F10 alone", {VK_F10}, 5},
  };
  ASSERT_TRUE(StartLoaded());
  for (const SystemKeyLeadIn& leadIn : leadIns) {
    SCOPED_TRACE(leadIn.name);
    ASSERT_TRUE(FocusField(leadIn.field));
    for (WORD key : leadIn.chord) SendKeyDown(key);
    for (auto key = leadIn.chord.rbegin(); key != leadIn.chord.rend(); ++key) SendKeyUp(*key);
    EXPECT_EQ(WaitForPopupMenu(mirrowen_.Pid(), 1000), nullptr) << "a menu opened";
    EXPECT_TRUE(Press(leadIn.field, {VK_CONTROL, 'K'}, "Ctrl+K"));
    EXPECT_EQ(MirrowenFocus(), Field(leadIn.field));
    if (HWND menu = FindPopupMenu(mirrowen_.Pid())) DismissPopupMenu(menu);
  }
}

// Elsewhere in the window the system keys keep their default processing.
TEST_F(KeyFieldsTest, AltSpaceOnAButtonOpensTheSystemMenu) {
  ASSERT_TRUE(StartLoaded());
  ASSERT_TRUE(FocusField(1));
  SendChord({VK_SHIFT, VK_TAB});
  HWND button = FindChild(form_, "Button", "Previous");
  ASSERT_TRUE(WaitUntil([&] { return MirrowenFocus() == button; }, 3000));
  SendChord({VK_MENU, VK_SPACE});
  HWND menu = WaitForPopupMenu(mirrowen_.Pid(), 3000);
  ASSERT_NE(menu, nullptr) << "no system menu";
  DismissPopupMenu(menu);
  EXPECT_TRUE(WaitPopupMenuClosed(mirrowen_.Pid()));
}

// Slot 1 Print Screen and slot 2 Ctrl+Alt+F5, both switched on. Print Screen pressed in Edit2
// fires slot 1's hot key, and its key-up, which reaches the field, changes nothing.
TEST_F(KeyFieldsTest, PrintScreenThatAnotherSlotHoldsLeavesTheFieldsSlotAlone) {
  const Bytes record{VK_SNAPSHOT, VK_F5, 0, 0, 0, 0, 0, 0, 0x03, 0, 0, 0, 0x03, 0};
  ASSERT_TRUE(WriteSettings(record));
  ASSERT_TRUE(StartPlayer());
  ASSERT_TRUE(StartLoaded());
  ASSERT_TRUE(WaitPolled());
  ASSERT_EQ(FieldText(1), "Print Screen");
  ASSERT_EQ(Caption(1), "Active");
  ASSERT_TRUE(FocusField(2));
  ASSERT_TRUE(script_->Reset());
  SendChord({VK_SNAPSHOT});
  ASSERT_TRUE(script_->WaitForCommands(1));
  EXPECT_EQ(script_->Commands().at(0).id, mirrowen::PC_PREVIOUS);
  EXPECT_FALSE(WaitUntil([&] { return FieldText(2) != "Ctrl+Alt+F5"; }, 1500))
      << "Edit2 reads \"" << FieldText(2) << "\"";
  EXPECT_EQ(Caption(2), "Active");
  EXPECT_TRUE(Checked(2));
  EXPECT_FALSE(ComboFree(kModControl | kModAlt, VK_F5));
  EXPECT_TRUE(RecordAtExitIs(record));
}

}  // namespace
}  // namespace e2e
