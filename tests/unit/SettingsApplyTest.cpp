/*
 * Loads settings records into a table of hot keys with fake boxes, fields and service, then checks
 * the registrations, the texts, the captions and the record a save would give. Apply ticks the
 * boxes of enabled slots, whose clicks register through ToggleHotKey, and writes each slot's text.
 * Save reads the same table and boxes back, so the tests can tell what survives a load, be it a
 * record in good order, an odd one or a combination that is refused.
 */
#include "settings/SettingsApply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHotKeys.h"

namespace mirrowen {
namespace {

using test::Combination;

// The handlers and pointers are set up for ids from 1 on; entry 0 of each array is spare. They
// point into the fixture itself, which therefore has to stay in place while a test runs.
class SettingsApplyTest : public testing::Test {
 protected:
  SettingsApplyTest() {
    for (int id = 1; id <= kHotKeyCount; ++id) {
      boxes[id].onClick = [this, id] { ToggleHotKey(hotKeys, service, id, boxes[id]); };
      boxPointers[id] = &boxes[id];
      fieldPointers[id] = &fields[id];
    }
  }
  void Apply(const SettingsRecord& record) { ApplySettings(record, hotKeys, boxPointers, fieldPointers); }
  SettingsRecord Save() const { return EncodeSettings(CollectSettings(hotKeys, boxPointers)); }

  HotKeyTable hotKeys{};
  test::FakeService service;
  test::FakeBox boxes[kHotKeyCount + 1];
  test::FakeField fields[kHotKeyCount + 1];
  HotKeyBoxes boxPointers{};
  HotKeyFields fieldPointers{};
};

// Eight key bytes, four bytes with two modifier nibbles each, the enabled bits and a last byte of
// 0. 0x33 gives slots 1 and 2 Ctrl+Alt, 0x04 gives slot 8 Shift, and 0x03 enables slots 1 and 2.
const SettingsRecord kWorkedExample{0x25, 0x74, 0, 0, 0, 0, 0, 0x28, 0x33, 0, 0, 0x04, 0x03, 0};

TEST_F(SettingsApplyTest, WorkedExampleRegistersShowsAndSavesBackByteForByte) {
  Apply(kWorkedExample);
  EXPECT_EQ(service.calls, (std::vector<std::string>{"R1:3:37", "R2:3:116"}));
  const char* const texts[] = {"", "Ctrl+Alt+Left", "Ctrl+Alt+F5", "", "", "", "", "", "Shift+Down"};
  const char* const captions[] = {"", "Active", "Active", "Disabled", "Disabled", "Disabled", "Disabled",
                                  "Disabled", "Disabled"};
  for (int id = 1; id <= kHotKeyCount; ++id) {
    EXPECT_EQ(fields[id].text, texts[id]) << id;
    EXPECT_EQ(boxes[id].Caption(), captions[id]) << id;
    EXPECT_EQ(hotKeys[id].Active, id <= 2 ? 1 : 0) << id;
  }
  // Slot 8 is stored but not enabled: its combination is loaded and shown although nothing was
  // registered for it.
  EXPECT_EQ(hotKeys[8].Modifiers, kModShift);
  EXPECT_EQ(hotKeys[8].Key, 0x28);
  EXPECT_EQ(Save(), kWorkedExample);
}

TEST_F(SettingsApplyTest, RecordsTheProgramDidNotWrite) {
  SettingsRecord record{};
  record[0] = 0xBA;   // slot 1: a key without a name, enabled
  record[1] = 0;      // slot 2: no key, enabled, modifier nibble 2
  record[2] = 'K';    // slot 3: modifier nibble 9, enabled
  // The high nibble belongs to slot 1 and is 0, the low one to slot 2 and is 2, which is Ctrl.
  record[8] = 0x02;
  record[9] = 0x90;
  record[12] = 0x07;
  Apply(record);
  // Slot 1 registers with the raw key before its text clears the key.
  EXPECT_EQ(service.calls, (std::vector<std::string>{"R1:0:186", "R3:9:75"}));
  EXPECT_EQ(fields[1].text, "ERROR");
  EXPECT_EQ(hotKeys[1].Key, 0);
  EXPECT_EQ(boxes[1].Caption(), "Active");
  // The service holds the raw key 0xBA while the table has 0 by now, so the two differ for this
  // slot until it is registered anew.
  EXPECT_EQ(service.registered.at(1), (Combination{0, 0xBA}));
  EXPECT_EQ(fields[2].text, "Ctrl+");
  EXPECT_EQ(boxes[2].Caption(), "Disabled");
  // Without a key the tick springs back, and no call for slot 2 reached the service.
  EXPECT_FALSE(boxes[2].checked);
  EXPECT_EQ(fields[3].text, "Alt+K");  // bit 8 writes no prefix but is kept
  EXPECT_EQ(hotKeys[3].Modifiers, 9u);
  // The next save keeps slot 1 enabled with key 0 and drops slot 2's bit.
  const SettingsRecord saved = Save();
  EXPECT_EQ(saved[0], 0);
  // Bits 0 and 2, for slots 1 and 3; the bit of slot 2 went with its tick.
  EXPECT_EQ(saved[12], 0x05);
  EXPECT_EQ(saved[9], 0x90);
}

// One record, a case per slot: only a slot with neither modifiers nor a key reads empty.
TEST_F(SettingsApplyTest, LoadedSlotsShowTheirTextAndAnUnsetOneIsEmpty) {
  struct Case {
    const char* name;
    SettingsSlot stored;
    const char* text;
    std::uint16_t keyAfter;
  };
  // Entry 0 is a filler, so that the index of a case is its slot id. With no modifiers, key 0
  // gives an empty text but the unnamed key 0xBA gives "ERROR": both end as key 0, and only the
  // text tells them apart.
  const Case cases[kHotKeyCount + 1] = {
      {},
      {"unset", {0, 0, false}, "", 0},
      {"unset, enabled bit set", {0, 0, true}, "", 0},
      {"Ctrl and no key", {kModControl, 0, false}, "Ctrl+", 0},
      {"every modifier and no key", {kModControl | kModAlt | kModShift, 0, false}, "Ctrl+Alt+Shift+", 0},
      {"a key without a name", {0, 0xBA, false}, "ERROR", 0},
      {"a key alone", {0, 'K', false}, "K", 'K'},
      {"a modifier bit without a name", {8, 'K', false}, "K", 'K'},
      {"a combination", {kModControl | kModAlt, 0x74, false}, "Ctrl+Alt+F5", 0x74},
  };
  SettingsSlots slots{};
  for (int id = 1; id <= kHotKeyCount; ++id) slots[id] = cases[id].stored;
  // The slots take the way through the encoded bytes, as a stored record would.
  Apply(EncodeSettings(slots));
  for (int id = 1; id <= kHotKeyCount; ++id) {
    SCOPED_TRACE(cases[id].name);
    EXPECT_EQ(fields[id].text, cases[id].text);
    EXPECT_EQ(hotKeys[id].Key, cases[id].keyAfter);
  }
  EXPECT_EQ(boxes[2].Caption(), "Disabled");
}

TEST_F(SettingsApplyTest, RefusedCombinationEndsUncheckedWithErrorAndIsNotSavedEnabled) {
  // Has to come before Apply, because the load itself tries to register slot 1's Ctrl+Alt+Left.
  service.takenElsewhere.insert({3, 0x25});
  Apply(kWorkedExample);
  EXPECT_EQ(boxes[1].Caption(), "Error");
  EXPECT_FALSE(boxes[1].checked);
  EXPECT_EQ(hotKeys[1].Active, 0);
  EXPECT_EQ(boxes[2].Caption(), "Active");
  // Only slot 2's bit is left of 0x03: the refusal cleared the tick of slot 1, and the save
  // follows the tick.
  EXPECT_EQ(Save()[12], 0x02);
}

}  // namespace
}  // namespace mirrowen
