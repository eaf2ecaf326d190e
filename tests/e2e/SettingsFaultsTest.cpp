// The settings value under bad data and keys that cannot be written, and the end of a Windows
// session while the configuration window is shown.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "support/HotKeyRows.h"
#include "support/RegistryFaults.h"

namespace e2e {
namespace {

// Slot 1 Ctrl+Alt+P switched on: once applied it shows in the first row and holds a hot key.
const Bytes kSlot1On{'P', 0, 0, 0, 0, 0, 0, 0, 0x30, 0, 0, 0, 0x01, 0};
const Bytes kNothingSet(14, 0);
constexpr UINT kSlot1Modifiers = kModControl | kModAlt;
constexpr UINT kSlot1Key = 'P';

// Denies the right to every user, the test included.
constexpr const char* kDenySetValue = "D:(D;;0x2;;;WD)(A;;KA;;;WD)";
constexpr const char* kDenyQueryValue = "D:(D;;0x1;;;WD)(A;;KA;;;WD)";
constexpr const char* kDenyBoth = "D:(D;;0x3;;;WD)(A;;KA;;;WD)";

class SettingsFaultsTest : public HotKeyRowsTest {
 protected:
  // Nothing applied: every field empty, every box off and "Disabled", the combination free.
  void ExpectNothingApplied() const {
    for (int id = 1; id <= 8; ++id) {
      SCOPED_TRACE("slot " + std::to_string(id));
      EXPECT_EQ(FieldText(id), "");
      EXPECT_EQ(Caption(id), "Disabled");
      EXPECT_FALSE(Checked(id));
    }
    EXPECT_TRUE(ComboFree(kSlot1Modifiers, kSlot1Key)) << "a hot key was registered";
  }

  // kSlot1On applied: slot 1 registered, the other seven unset and empty.
  void ExpectSlot1Applied() const {
    EXPECT_EQ(FieldText(1), "Ctrl+Alt+P");
    EXPECT_EQ(Caption(1), "Active");
    EXPECT_TRUE(Checked(1));
    for (int id = 2; id <= 8; ++id) {
      SCOPED_TRACE("slot " + std::to_string(id));
      EXPECT_EQ(FieldText(id), "");
      EXPECT_EQ(Caption(id), "Disabled");
    }
    EXPECT_FALSE(ComboFree(kSlot1Modifiers, kSlot1Key)) << "slot 1 is not registered";
  }

  static bool SettingsAre(DWORD type, const Bytes& data) {
    const std::optional<RegistryValue> value = ReadSettings();
    return value && value->type == type && value->data == data;
  }

  static void ExpectValue(DWORD type, const Bytes& data) {
    const std::optional<RegistryValue> value = ReadSettings();
    ASSERT_TRUE(value.has_value()) << "no value";
    EXPECT_EQ(value->type, type);
    EXPECT_EQ(value->data, data);
  }

  // The query answered TRUE, then the end called off: another program refused it.
  ::testing::AssertionResult CancelledEndSession() {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(form_, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer) || answer != TRUE)
      return ::testing::AssertionFailure() << "WM_QUERYENDSESSION not answered TRUE";
    if (!SendMessageTimeoutA(form_, WM_ENDSESSION, FALSE, 0, SMTO_ABORTIFHUNG, 5000, &answer))
      return ::testing::AssertionFailure() << "no answer to WM_ENDSESSION";
    return ::testing::AssertionSuccess();
  }
};

// --- Values of every shape under our name -------------------------------------------------------

struct ShapeCase {
  DWORD type;
  std::size_t length;
};

std::string TypeName(DWORD type) {
  switch (type) {
    case REG_NONE: return "REG_NONE";
    case REG_SZ: return "REG_SZ";
    case REG_EXPAND_SZ: return "REG_EXPAND_SZ";
    case REG_BINARY: return "REG_BINARY";
    case REG_DWORD: return "REG_DWORD";
    case REG_DWORD_BIG_ENDIAN: return "REG_DWORD_BIG_ENDIAN";
    case REG_LINK: return "REG_LINK";
    case REG_MULTI_SZ: return "REG_MULTI_SZ";
    case REG_QWORD: return "REG_QWORD";
    default: {
      char name[24];
      std::snprintf(name, sizeof name, "type_0x%lx", static_cast<unsigned long>(type));
      return name;
    }
  }
}

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << TypeName(c.type) << ", " << c.length << " bytes"; }

// The first 14 bytes are kSlot1On with the reserved byte set (never read, written back as 0),
// so a value cut to 14 bytes or padded out would show; the rest are letters, which every string
// type carries unchanged through the ANSI code page. No string value ends in a zero.
Bytes ShapedValue(std::size_t length) {
  Bytes value;
  for (std::size_t i = 0; i < length; ++i) {
    if (i == 13)
      value.push_back('R');
    else
      value.push_back(i < kSlot1On.size() ? kSlot1On[i] : static_cast<std::uint8_t>('A' + (i - 14) % 26));
  }
  return value;
}

// Every length from 0 to 64 as REG_NONE, the type the program writes; every other type at the
// lengths where the outcome changes and at both ends; and one of a mebibyte.
std::vector<ShapeCase> ShapeCases() {
  std::vector<ShapeCase> cases;
  for (std::size_t length = 0; length <= 64; ++length) cases.push_back({REG_NONE, length});
  const DWORD otherTypes[] = {REG_SZ,   REG_EXPAND_SZ, REG_BINARY,   REG_DWORD, REG_DWORD_BIG_ENDIAN,
                              REG_LINK, REG_MULTI_SZ,  REG_QWORD, 0x12345678};
  for (DWORD type : otherTypes)
    for (std::size_t length : {0, 13, 14, 15, 64}) cases.push_back({type, length});
  // Far beyond any buffer the program could use.
  cases.push_back({REG_BINARY, std::size_t{1} << 20});
  return cases;
}

class ValueShapeTest : public SettingsFaultsTest, public ::testing::WithParamInterface<ShapeCase> {};

// Exactly 14 bytes are applied whatever the type; shorter counts as absent, longer is ignored
// whole; the exit writes the run's record as 14 bytes of REG_NONE either way.
TEST_P(ValueShapeTest, OnlyFourteenBytesApplyAndTheExitRewritesTheRecord) {
  const ShapeCase& c = GetParam();
  ASSERT_TRUE(StageSettingsValue(ShapedValue(c.length), c.type)) << "could not stage the value";
  ASSERT_TRUE(StartLoaded());
  const bool applies = c.length == kSlot1On.size();
  if (applies)
    ExpectSlot1Applied();
  else
    ExpectNothingApplied();
  ASSERT_TRUE(CloseMirrowen());
  ExpectValue(REG_NONE, applies ? kSlot1On : kNothingSet);
  EXPECT_TRUE(ComboFree(kSlot1Modifiers, kSlot1Key)) << "not released at exit";
}

INSTANTIATE_TEST_SUITE_P(Values, ValueShapeTest, ::testing::ValuesIn(ShapeCases()),
                         [](const ::testing::TestParamInfo<ShapeCase>& param) {
                           return TypeName(param.param.type) + "_" + std::to_string(param.param.length);
                         });

// --- Keys that cannot be written ----------------------------------------------------------------

// Written as REG_BINARY, so that a save that got through would show in the type as well.
class UnwritableKeyTest : public SettingsFaultsTest {
 protected:
  void SetUp() override {
    SettingsFaultsTest::SetUp();
    ASSERT_TRUE(StageSettingsValue(kSlot1On, REG_BINARY));
  }

  // Whether this process could open the key for writing the way the program's save does.
  static LONG OpenForSave() {
    HKEY key = nullptr;
    const LONG status = RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_SET_VALUE, nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) RegCloseKey(key);
    return status;
  }
};

TEST_F(UnwritableKeyTest, WriteDeniedLoadsRunsAndLeavesThePreviousValue) {
  SettingsKeyDacl deny(kDenySetValue);
  ASSERT_TRUE(deny.Applied());
  ASSERT_EQ(OpenForSave(), ERROR_ACCESS_DENIED) << "the key is still writable";
  ASSERT_TRUE(StartLoaded());
  ExpectSlot1Applied();
  // A change of this run that a save would carry.
  ClickBox(1);
  ASSERT_EQ(Caption(1), "Disabled");
  ASSERT_TRUE(CloseMirrowen());
  EXPECT_TRUE(ComboFree(kSlot1Modifiers, kSlot1Key));
  ExpectValue(REG_BINARY, kSlot1On);
}

TEST_F(UnwritableKeyTest, ReadAndWriteDeniedStartsEmptyAndLeavesThePreviousValue) {
  SettingsKeyDacl deny(kDenyBoth);
  ASSERT_TRUE(deny.Applied());
  ASSERT_EQ(OpenForSave(), ERROR_ACCESS_DENIED);
  ASSERT_TRUE(StartLoaded());
  ExpectNothingApplied();
  ASSERT_TRUE(CloseMirrowen());
  deny.Restore();
  ExpectValue(REG_BINARY, kSlot1On);
}

// A change the key refused is not counted as saved: once the key takes writes again, the next
// change (even the same combination pressed again) and the exit write carry it.
TEST_F(UnwritableKeyTest, ARefusedChangeIsWrittenByTheNextChangeAndByTheExit) {
  Bytes withSlot3 = kSlot1On;
  withSlot3[2] = 'K';
  withSlot3[9] = 0x60;  // slot 3: Ctrl+Shift in the high nibble
  ASSERT_TRUE(StartLoaded());
  {
    SettingsKeyDacl deny(kDenySetValue);
    ASSERT_TRUE(deny.Applied());
    ASSERT_TRUE(Capture(3, {VK_CONTROL, VK_SHIFT, 'K'}, "Ctrl+Shift+K"));
    ExpectValue(REG_BINARY, kSlot1On);
  }
  ASSERT_TRUE(Capture(3, {VK_CONTROL, VK_SHIFT, 'K'}, "Ctrl+Shift+K"));
  EXPECT_TRUE(WaitUntil([&] { return SettingsAre(REG_NONE, withSlot3); }, 3000))
      << "the refused change was not written again";
  {
    SettingsKeyDacl deny(kDenySetValue);
    ASSERT_TRUE(deny.Applied());
    ClickBox(1);
    ASSERT_EQ(Caption(1), "Disabled");
    ExpectValue(REG_NONE, withSlot3);
  }
  ASSERT_TRUE(CloseMirrowen());
  withSlot3[12] = 0;  // slot 1 switched off while the key refused writes
  ExpectValue(REG_NONE, withSlot3);
}

// Unreadable but writable: nothing is applied, and the save writes what the run had, as for any
// record that could not be read.
TEST_F(UnwritableKeyTest, ReadDeniedStartsEmptyAndTheExitWritesTheRunsRecord) {
  SettingsKeyDacl deny(kDenyQueryValue);
  ASSERT_TRUE(deny.Applied());
  ASSERT_TRUE(StartLoaded());
  ExpectNothingApplied();
  ASSERT_TRUE(CloseMirrowen());
  deny.Restore();
  ExpectValue(REG_NONE, kNothingSet);
}

// Keys the save cannot create: no key is left behind and the exit is clean.
TEST_F(SettingsFaultsTest, AVolatileParentRefusesTheKeyAndTheExitIsClean) {
  StagedSettingsParent parent;
  ASSERT_TRUE(parent.MakeVolatile());
  ASSERT_TRUE(StartLoaded());
  ExpectNothingApplied();
  // A change, which is written at once: that write may not create the key either.
  ASSERT_TRUE(Capture(3, {VK_CONTROL, VK_SHIFT, 'K'}, "Ctrl+Shift+K"));
  ASSERT_TRUE(CloseMirrowen());
  EXPECT_FALSE(StagedSettingsParent::Exists(kSettingsKey)) << "a key was created under a volatile one";
}

TEST_F(SettingsFaultsTest, AParentLinkedToNowhereRefusesTheKeyAndTheExitIsClean) {
  StagedSettingsParent parent;
  ASSERT_TRUE(parent.MakeDanglingLink());
  ASSERT_TRUE(StartLoaded());
  ExpectNothingApplied();
  // A change, which is written at once: that write may not create the key either.
  ASSERT_TRUE(Capture(3, {VK_CONTROL, VK_SHIFT, 'K'}, "Ctrl+Shift+K"));
  ASSERT_TRUE(CloseMirrowen());
  EXPECT_FALSE(StagedSettingsParent::Exists(kSettingsKey));
  EXPECT_FALSE(StagedSettingsParent::Exists(StagedSettingsParent::kLinkTargetRoot, HKEY_USERS))
      << "the link's target was created";
}

// A subkey of our value's name is no value: nothing is read, and the value is written beside it.
TEST_F(SettingsFaultsTest, ASubkeyNamedLikeTheValueIsNoRecord) {
  const std::string subkey = std::string(kSettingsKey) + "\\" + kSettingsValue;
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, subkey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(key, kSettingsValue, 0, REG_NONE, kSlot1On.data(), static_cast<DWORD>(kSlot1On.size()));
  RegCloseKey(key);
  ASSERT_TRUE(StartLoaded());
  ExpectNothingApplied();
  ASSERT_TRUE(CloseMirrowen());
  ExpectValue(REG_NONE, kNothingSet);
  EXPECT_TRUE(StagedSettingsParent::Exists(subkey.c_str()));
}

// --- The end of a session while the window is shown --------------------------------------------

TEST_F(SettingsFaultsTest, SessionEndWhileShownSavesWhatWasJustCapturedAndReleasesAll) {
  ASSERT_TRUE(StageSettingsValue(kSlot1On, REG_NONE));
  ASSERT_TRUE(StartLoaded());
  ASSERT_TRUE(ShowFromTray());
  ASSERT_TRUE(Capture(3, {VK_CONTROL, VK_SHIFT, 'K'}, "Ctrl+Shift+K"));
  ClickBox(3);
  ASSERT_EQ(Caption(3), "Active");
  ASSERT_TRUE(Shown());
  EndSessionHold hold;
  ASSERT_TRUE(EndSession(&hold));
  // What the system may rely on once the end has been answered.
  Bytes expected = kSlot1On;
  expected[2] = 'K';
  expected[9] = 0x60;   // slot 3: Ctrl+Shift in the high nibble
  expected[12] = 0x05;  // slots 1 and 3
  ExpectValue(REG_NONE, expected);
  EXPECT_TRUE(ComboFree(kSlot1Modifiers, kSlot1Key));
  EXPECT_TRUE(ComboFree(kModControl | kModShift, 'K'));
  EXPECT_TRUE(mirrowen_.Running()) << "ended before the checks: they proved nothing";
  // Left alone, the program then ends by itself, cleanly.
  hold.Release();
  EXPECT_EQ(mirrowen_.WaitExit(10000), std::optional<DWORD>(0));
}

// Another program refused the end: nothing is saved or released, and the window goes on.
TEST_F(SettingsFaultsTest, ACancelledSessionEndChangesNothing) {
  ASSERT_TRUE(StageSettingsValue(kSlot1On, REG_BINARY));
  ASSERT_TRUE(StartLoaded());
  ASSERT_TRUE(ShowFromTray());
  ASSERT_TRUE(CancelledEndSession());
  EXPECT_TRUE(mirrowen_.Running());
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(ComboFree(kSlot1Modifiers, kSlot1Key)) << "released though the session goes on";
  ExpectValue(REG_BINARY, kSlot1On);
  ClickBox(1);
  EXPECT_EQ(Caption(1), "Disabled");
  ASSERT_TRUE(CloseMirrowen());
  Bytes expected = kSlot1On;
  expected[12] = 0;
  ExpectValue(REG_NONE, expected);
}

TEST_F(SettingsFaultsTest, SessionEndWhileShownWithTheKeyUnwritableStillReleasesAndEnds) {
  ASSERT_TRUE(StageSettingsValue(kSlot1On, REG_BINARY));
  SettingsKeyDacl deny(kDenySetValue);
  ASSERT_TRUE(deny.Applied());
  ASSERT_TRUE(StartLoaded());
  ASSERT_TRUE(ShowFromTray());
  EndSessionHold hold;
  ASSERT_TRUE(EndSession(&hold));
  EXPECT_TRUE(ComboFree(kSlot1Modifiers, kSlot1Key));
  ExpectValue(REG_BINARY, kSlot1On);
  EXPECT_TRUE(mirrowen_.Running()) << "ended before the checks: they proved nothing";
  hold.Release();
  EXPECT_EQ(mirrowen_.WaitExit(10000), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace e2e
