/*
 * Checks the packing of eight hot-key slots into a record of 14 bytes and back. Each slot is first
 * placed alone to fix its byte, nibble and bit; oversized values then show what the encoder cuts
 * off or carries over, and a sweep over each byte shows what a round trip keeps. SettingsFromValue
 * guards the way in by accepting only a value of the full length.
 */
#include "settings/SettingsRecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace mirrowen {
namespace {

// Bytes not listed stay 0. The list must not be longer than the record, since the copy does not
// check the room.
SettingsRecord Record(std::initializer_list<std::uint8_t> bytes) {
  SettingsRecord record{};
  std::copy(bytes.begin(), bytes.end(), record.begin());
  return record;
}

// Ctrl+Alt+Left on, Ctrl+Alt+F5 on, Shift+Down off, slots 3 to 7 never set.
SettingsSlots WorkedExampleSlots() {
  // Slots are indexed by their id, so entry 0 is never filled.
  SettingsSlots slots{};
  slots[1] = {3, 0x25, true};
  slots[2] = {3, 0x74, true};
  slots[8] = {4, 0x28, false};
  return slots;
}

const SettingsRecord kWorkedExample =
    Record({0x25, 0x74, 0x00, 0x00, 0x00, 0x00, 0x00, 0x28, 0x33, 0x00, 0x00, 0x04, 0x03, 0x00});

TEST(SettingsRecord, WorkedExampleBothWays) {
  EXPECT_EQ(EncodeSettings(WorkedExampleSlots()), kWorkedExample);
  const SettingsSlots decoded = DecodeSettings(kWorkedExample);
  for (int id = 1; id <= kHotKeyCount; ++id) {
    EXPECT_EQ(decoded[id], WorkedExampleSlots()[id]) << "slot " << id;
  }
}

TEST(SettingsRecord, EachSlotLandsInItsOwnBytesAndBits) {
  for (int id = 1; id <= kHotKeyCount; ++id) {
    SettingsSlots slots{};
    slots[id] = {5, 0x41, true};
    SettingsRecord expected{};
    expected[id - 1] = 0x41;
    // Two slots share a byte, the odd one in the high nibble: slot 3 goes to byte 9 as 0x50 and
    // slot 4 to the same byte as 0x05.
    expected[8 + (id - 1) / 2] = id % 2 == 1 ? 0x50 : 0x05;
    expected[12] = static_cast<std::uint8_t>(1u << (id - 1));
    EXPECT_EQ(EncodeSettings(slots), expected) << "slot " << id;

    const SettingsSlots decoded = DecodeSettings(expected);
    // The other slots must come back empty, which catches a nibble or bit read from a neighbour.
    for (int other = 1; other <= kHotKeyCount; ++other) {
      EXPECT_EQ(decoded[other], other == id ? slots[id] : SettingsSlot{}) << id << " " << other;
    }
  }
}

TEST(SettingsRecord, EncodeKeepsLowBitsOnly) {
  struct Case {
    std::uint32_t oddModifiers, evenModifiers;
    std::uint16_t key;
    std::uint8_t keyByte, modifierByte;
  };
  // The shared byte is the odd slot's modifiers times 16 plus the even slot's, cut to 8 bits. For
  // 1 and 0x1F that is 0x10 + 0x1F = 0x2F; with all bits set in both, 0xF0 + 0xFF = 0x1EF leaves
  // 0xEF.
  const Case cases[] = {
      {7, 7, 0x0141, 0x41, 0x77},
      {15, 15, 0xFFFF, 0xFF, 0xFF},
      {0x10, 0, 0, 0, 0x00},        // bit 4 of the odd slot falls off the top
      {0, 0x10, 0, 0, 0x10},        // the even slot's low byte is added whole
      {1, 0x1F, 0, 0, 0x2F},        // and carries into the odd slot's nibble
      {0xFFFFFF08, 0x100, 0, 0, 0x80},  // only the low byte of each counts
      {0xFFFFFFFF, 0xFFFFFFFF, 0, 0, 0xEF},
  };
  for (const Case& c : cases) {
    SettingsSlots slots{};
    // Slots 3 and 4 are a pair that shares byte 9, and slot 3's key is byte 2.
    slots[3] = {c.oddModifiers, c.key, false};
    slots[4] = {c.evenModifiers, 0, false};
    const SettingsRecord record = EncodeSettings(slots);
    EXPECT_EQ(record[2], c.keyByte) << c.key;
    EXPECT_EQ(record[9], c.modifierByte) << c.oddModifiers << " " << c.evenModifiers;
  }
}

// Every value of every byte survives a decode and an encode; byte 13 always comes back 0.
TEST(SettingsRecord, DecodeThenEncodeReproducesEveryByte) {
  // Mixed values in the other bytes, so that a change which spills into a neighbour shows.
  const SettingsRecord base =
      Record({0x25, 0x74, 0x00, 0x90, 0xFF, 0x00, 0x08, 0x28, 0x33, 0xF0, 0x0F, 0x84, 0xA5, 0x00});
  // Changes one byte at a time, 14 times 256 records in all.
  for (std::size_t index = 0; index < kSettingsRecordSize; ++index) {
    for (int value = 0; value <= 0xFF; ++value) {
      SettingsRecord record = base;
      record[index] = static_cast<std::uint8_t>(value);
      SettingsRecord expected = record;
      expected[13] = 0;
      const SettingsRecord again = EncodeSettings(DecodeSettings(record));
      ASSERT_EQ(again, expected) << "byte " << index << " value " << value;
    }
  }
}

TEST(SettingsRecord, DecodeGivesNibblesAndWidenedKeys) {
  // 0xF8 splits into 15 for slot 1 and 8 for slot 2, 0x9A into 9 and 10 for slots 7 and 8, and
  // 0x81 enables slots 1 and 8. Key 0xFF has to widen to 255 without a sign, and the last byte has
  // no effect.
  const SettingsSlots slots = DecodeSettings(
      Record({0xFF, 0x80, 0, 0, 0, 0, 0, 0x01, 0xF8, 0x00, 0x00, 0x9A, 0x81, 0xFF}));
  EXPECT_EQ(slots[1], (SettingsSlot{15, 0xFF, true}));
  EXPECT_EQ(slots[2], (SettingsSlot{8, 0x80, false}));
  EXPECT_EQ(slots[7], (SettingsSlot{9, 0, false}));
  EXPECT_EQ(slots[8], (SettingsSlot{10, 0x01, true}));
  EXPECT_EQ(slots[0], SettingsSlot{});  // the unused entry stays empty
}

TEST(SettingsFromValue, OnlyAFullRecordIsApplied) {
  const std::vector<std::uint8_t> value(kWorkedExample.begin(), kWorkedExample.end());
  EXPECT_EQ(SettingsFromValue(value.data(), 14), kWorkedExample);
  std::vector<std::uint8_t> longer = value;
  longer.push_back(0x55);
  // The pointer leads to a full record each time, so the length alone causes the refusal.
  for (const std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{13}}) {
    EXPECT_EQ(SettingsFromValue(value.data(), length), std::nullopt) << length;
  }
  EXPECT_EQ(SettingsFromValue(longer.data(), longer.size()), std::nullopt);
  // A null pointer is refused even with the right length, before anything is read.
  EXPECT_EQ(SettingsFromValue(nullptr, 14), std::nullopt);
}

}  // namespace
}  // namespace mirrowen
