// The settings value across runs: first run, the record loaded and saved back, records the
// program never writes, and the end of a Windows session.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "support/HotKeyRows.h"

namespace e2e {
namespace {

// Slot 1 Ctrl+Alt+Left and slot 2 Ctrl+Alt+F5 switched on, slot 8 Shift+Down off.
const Bytes kWorkedExample{0x25, 0x74, 0, 0, 0, 0, 0, 0x28, 0x33, 0, 0, 0x04, 0x03, 0};
const Bytes kNothingSet(14, 0);

struct Row {
  const char* text;
  const char* caption;
  bool checked;
};

class SettingsTest : public HotKeyRowsTest {
 protected:
  void ExpectRows(const Row (&rows)[9]) const {
    for (int id = 1; id <= 8; ++id) {
      SCOPED_TRACE("slot " + std::to_string(id));
      EXPECT_EQ(FieldText(id), rows[id].text);
      EXPECT_EQ(Caption(id), rows[id].caption);
      EXPECT_EQ(Checked(id), rows[id].checked);
    }
  }
};

constexpr Row kEmpty{"", "Disabled", false};
constexpr Row kNoRecord[9] = {{}, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty};

void ExpectSaved(const Bytes& expected) {
  const std::optional<RegistryValue> saved = ReadSettings();
  ASSERT_TRUE(saved.has_value()) << "no value written";
  EXPECT_EQ(saved->type, static_cast<DWORD>(REG_NONE));
  EXPECT_EQ(saved->data, expected);
}

TEST_F(SettingsTest, FirstRunAppliesNothingAndCreatesTheValueAtExit) {
  ASSERT_FALSE(ReadSettings().has_value());
  ASSERT_TRUE(StartLoaded());
  ExpectRows(kNoRecord);
  // Loading never creates the key.
  EXPECT_FALSE(ReadSettings().has_value());
  ASSERT_TRUE(CloseMirrowen());
  ExpectSaved(kNothingSet);
}

TEST_F(SettingsTest, TheWorkedExampleLoadsAndIsSavedBackByteForByte) {
  ASSERT_TRUE(WriteSettings(kWorkedExample));
  ASSERT_TRUE(StartLoaded());
  const Row rows[9] = {{},     {"Ctrl+Alt+Left", "Active", true}, {"Ctrl+Alt+F5", "Active", true},
                       kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, {"Shift+Down", "Disabled", false}};
  ExpectRows(rows);
  EXPECT_FALSE(ComboFree(kModControl | kModAlt, VK_LEFT));
  EXPECT_FALSE(ComboFree(kModControl | kModAlt, VK_F5));
  EXPECT_TRUE(ComboFree(kModShift, VK_DOWN));
  ASSERT_TRUE(CloseMirrowen());
  ExpectSaved(kWorkedExample);
  EXPECT_TRUE(ComboFree(kModControl | kModAlt, VK_LEFT));
}

TEST_F(SettingsTest, ACombinationTakenElsewhereAtStartIsSavedSwitchedOff) {
  ASSERT_TRUE(WriteSettings(kWorkedExample));
  ASSERT_TRUE(RegisterHotKey(nullptr, 0x2000, kModControl | kModAlt, VK_F5));
  ASSERT_TRUE(StartLoaded());
  EXPECT_EQ(Caption(1), "Active");
  EXPECT_EQ(Caption(2), "Error");
  EXPECT_FALSE(Checked(2));
  EXPECT_EQ(FieldText(2), "Ctrl+Alt+F5");
  ASSERT_TRUE(CloseMirrowen());
  UnregisterHotKey(nullptr, 0x2000);
  Bytes expected = kWorkedExample;
  expected[12] = 0x01;
  ExpectSaved(expected);
}

// A change is written when it is made, so a run ended from outside (TerminateProcess, as the Task
// Manager or an installer does) loses none of it; the next start shows it.
TEST_F(SettingsTest, EachChangeOutlivesARunEndedFromOutside) {
  struct Change {
    const char* name;
    std::function<void()> make;
    Bytes saved;
    int id;
    Row next;  // slot id at the next start
  };
  Bytes captured = kWorkedExample;
  captured[7] = VK_HOME;
  captured[11] = 0x06;
  Bytes switchedOn = kWorkedExample;
  switchedOn[12] = 0x83;
  Bytes switchedOff = kWorkedExample;
  switchedOff[12] = 0x02;
  Bytes replaced = kWorkedExample;
  replaced[0] = VK_END;
  const Change changes[] = {
      {"a combination captured", [&] { ASSERT_TRUE(Capture(8, {VK_CONTROL, VK_SHIFT, VK_HOME}, "Ctrl+Shift+Home")); },
       captured, 8, {"Ctrl+Shift+Home", "Disabled", false}},
      {"a box switched on", [&] { ClickBox(8); }, switchedOn, 8, {"Shift+Down", "Active", true}},
      {"a box switched off", [&] { ClickBox(1); }, switchedOff, 1, {"Ctrl+Alt+Left", "Disabled", false}},
      {"an active slot's combination replaced", [&] { ASSERT_TRUE(Capture(1, {VK_CONTROL, VK_MENU, VK_END}, "Ctrl+Alt+End")); },
       replaced, 1, {"Ctrl+Alt+End", "Active", true}},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteSettings(kWorkedExample));
    ASSERT_TRUE(StartLoaded());
    c.make();
    mirrowen_.Kill();
    ExpectSaved(c.saved);
    ASSERT_TRUE(StartLoaded());
    EXPECT_EQ(FieldText(c.id), c.next.text);
    EXPECT_EQ(Caption(c.id), c.next.caption);
    EXPECT_EQ(Checked(c.id), c.next.checked);
    mirrowen_.Kill();
  }
}

// The load itself writes nothing, also where it changes the slots: here it clears slot 1's key,
// which has no name, and switches slot 2 off, whose combination another program holds.
TEST_F(SettingsTest, TheLoadWritesNothing) {
  Bytes stored = kWorkedExample;
  stored[0] = 0xBA;
  ASSERT_TRUE(WriteSettings(stored, REG_BINARY));
  ASSERT_TRUE(RegisterHotKey(nullptr, 0x2000, kModControl | kModAlt, VK_F5));
  ASSERT_TRUE(StartLoaded());
  EXPECT_EQ(FieldText(1), "Ctrl+Alt+");
  EXPECT_EQ(Caption(2), "Error");
  mirrowen_.Kill();
  UnregisterHotKey(nullptr, 0x2000);
  const std::optional<RegistryValue> saved = ReadSettings();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->type, static_cast<DWORD>(REG_BINARY)) << "rewritten";
  EXPECT_EQ(saved->data, stored);
}

// Values the program never writes, each with what the next run shows and what its exit saves.
struct ForeignCase {
  const char* name;
  Bytes stored;
  DWORD type;
  Row row1;             // what slot 1 shows
  UINT heldModifiers;   // a combination the run must hold, 0 for none
  UINT heldKey;
  Bytes saved;
};

void PrintTo(const ForeignCase& c, std::ostream* out) { *out << c.name; }

class ForeignRecordTest : public SettingsTest, public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignRecordTest, LoadsAsDefinedAndSavesTheRunsState) {
  const ForeignCase& c = GetParam();
  ASSERT_TRUE(WriteSettings(c.stored, c.type));
  ASSERT_TRUE(StartLoaded());
  EXPECT_EQ(FieldText(1), c.row1.text);
  EXPECT_EQ(Caption(1), c.row1.caption);
  EXPECT_EQ(Checked(1), c.row1.checked);
  if (c.heldModifiers != 0) {
    EXPECT_FALSE(ComboFree(c.heldModifiers, c.heldKey)) << "not registered";
  }
  ASSERT_TRUE(CloseMirrowen());
  ExpectSaved(c.saved);
}

const ForeignCase kForeignCases[] = {
    // A key without a name is registered first, then cleared by its text: saved as no key, still on.
    {"key without a name, on", {0xBA, 0, 0, 0, 0, 0, 0, 0, 0x30, 0, 0, 0, 0x01, 0}, REG_NONE,
     {"Ctrl+Alt+", "Active", true}, kModControl | kModAlt, 0xBA,
     {0, 0, 0, 0, 0, 0, 0, 0, 0x30, 0, 0, 0, 0x01, 0}},
    // Modifier nibbles of 8 to 15 are kept whole and go to the system as they are (8 is the
    // Windows key, which has no text).
    {"modifier nibble 10", {'K', 0, 0, 0, 0, 0, 0, 0, 0xA0, 0, 0, 0, 0x01, 0}, REG_NONE,
     {"Ctrl+K", "Active", true}, kModControl | kModWin, 'K',
     {'K', 0, 0, 0, 0, 0, 0, 0, 0xA0, 0, 0, 0, 0x01, 0}},
    {"modifier nibble 8, no key", {0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0x00, 0}, REG_NONE,
     {"", "Disabled", false}, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0x00, 0}},
    // Byte 13 is never read and always written as 0.
    {"reserved byte set", {'M', 0, 0, 0, 0, 0, 0, 0, 0x20, 0, 0, 0, 0x01, 0xEE}, REG_NONE,
     {"Ctrl+M", "Active", true}, kModControl, 'M', {'M', 0, 0, 0, 0, 0, 0, 0, 0x20, 0, 0, 0, 0x01, 0}},
    // Of the right size, any type is read; the save writes REG_NONE again.
    {"REG_BINARY", kWorkedExample, REG_BINARY, {"Ctrl+Alt+Left", "Active", true}, kModControl | kModAlt,
     VK_LEFT, kWorkedExample},
    {"REG_SZ", kWorkedExample, REG_SZ, {"Ctrl+Alt+Left", "Active", true}, kModControl | kModAlt, VK_LEFT,
     kWorkedExample},
    // A longer value is ignored whole, not cut to 14 bytes; a shorter one counts as absent.
    {"15 bytes", [] {
       Bytes longer = kWorkedExample;
       longer.push_back(0);
       return longer;
     }(),
     REG_NONE, kEmpty, 0, 0, kNothingSet},
    {"13 bytes", Bytes(kWorkedExample.begin(), kWorkedExample.end() - 1), REG_NONE, kEmpty, 0, 0, kNothingSet},
    {"empty value", {}, REG_NONE, kEmpty, 0, 0, kNothingSet},
};

INSTANTIATE_TEST_SUITE_P(Records, ForeignRecordTest, ::testing::ValuesIn(kForeignCases),
                         [](const ::testing::TestParamInfo<ForeignCase>& param) {
                           std::string name;
                           for (const char* p = param.param.name; *p; ++p)
                             name += (std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
                           return name;
                         });

// The system may end the process as soon as WM_ENDSESSION returns: by then the settings must be
// written and the hot keys released. Checked before the process is ended, as the system would.
class SessionEndTest : public SettingsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SessionEndTest, SavesAndReleasesBeforeWmEndSessionReturns) {
  const bool aboutOpen = GetParam();
  ASSERT_TRUE(WriteSettings(kWorkedExample));
  ASSERT_TRUE(StartLoaded());
  // A change of this run: slot 8 switched on.
  ClickBox(8);
  ASSERT_EQ(Caption(8), "Active");
  if (aboutOpen) {
    ASSERT_TRUE(OpenAbout());
  }
  EndSessionHold hold;
  ASSERT_TRUE(EndSession(&hold));
  Bytes expected = kWorkedExample;
  expected[12] = 0x83;
  ExpectSaved(expected);
  EXPECT_TRUE(ComboFree(kModControl | kModAlt, VK_LEFT));
  EXPECT_TRUE(ComboFree(kModShift, VK_DOWN));
  EXPECT_TRUE(mirrowen_.Running()) << "ended before the checks: they proved nothing";
  mirrowen_.Kill();
}

INSTANTIATE_TEST_SUITE_P(AboutBox, SessionEndTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return std::string(param.param ? "AboutOpen" : "AboutClosed");
                         });

}  // namespace
}  // namespace e2e
