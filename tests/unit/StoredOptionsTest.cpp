/*
 * Checks the round trip between a stored DWORD and StoredOptions: bit 0 is the full-screen option,
 * and the other bits must survive unchanged.
 */
#include "settings/StoredOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace mirrowen {
namespace {

TEST(StoredOptions, WhatEachValueGives) {
  struct Case {
    const char* name;
    bool isDword;
    std::vector<std::uint8_t> data;
    bool suspendInFullScreen;
    std::uint32_t writtenBack;
  };
  // Bytes are little-endian, so {0x03, 0, 0, 0x80} is 0x80000003. A value of another type or size
  // gives the defaults, and its bits are dropped, not kept.
  const Case cases[] = {
      {"nothing set", true, {0, 0, 0, 0}, false, 0},
      {"the full-screen bit", true, {1, 0, 0, 0}, true, 1},
      {"a later version's bits are kept", true, {0x03, 0, 0, 0x80}, true, 0x80000003},
      {"the bit in the high byte is another", true, {0, 0, 0, 1}, false, 0x01000000},
      {"not a DWORD", false, {1, 0, 0, 0}, false, 0},
      {"three bytes", true, {1, 0, 0}, false, 0},
      {"eight bytes", true, {1, 0, 0, 0, 0, 0, 0, 0}, false, 0},
      {"empty", true, {}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StoredOptions options = OptionsFromValue(c.isDword, c.data.data(), c.data.size());
    EXPECT_EQ(options.SuspendInFullScreen, c.suspendInFullScreen);
    EXPECT_EQ(OptionsValue(options), c.writtenBack);
  }
  // A null pointer gives the defaults even when the size claims four bytes.
  EXPECT_EQ(OptionsFromValue(true, nullptr, 4), StoredOptions{});
}

TEST(StoredOptions, SwitchingTheOptionKeepsTheOtherBits) {
  // Reads as 0x1002, with bit 0 clear and two unrelated bits set that both switches must leave
  // alone.
  const std::uint8_t data[] = {0x02, 0x10, 0, 0};
  StoredOptions options = OptionsFromValue(true, data, 4);
  options.SuspendInFullScreen = true;
  EXPECT_EQ(OptionsValue(options), 0x1003u);
  options.SuspendInFullScreen = false;
  EXPECT_EQ(OptionsValue(options), 0x1002u);
}

}  // namespace
}  // namespace mirrowen
