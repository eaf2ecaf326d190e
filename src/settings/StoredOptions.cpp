/*
 * Splits the options value into the one bit known here and the rest, and joins them again without
 * losing the rest.
 */
#include "settings/StoredOptions.h"

namespace mirrowen {

StoredOptions OptionsFromValue(bool isDword, const std::uint8_t* data, std::size_t length) {
  if (!isDword || data == nullptr || length != 4) return {};
  // REG_DWORD is little-endian.
  const std::uint32_t value = std::uint32_t{data[0]} | std::uint32_t{data[1]} << 8 | std::uint32_t{data[2]} << 16 |
                              std::uint32_t{data[3]} << 24;
  StoredOptions options;
  options.SuspendInFullScreen = (value & kOptionSuspendInFullScreen) != 0;
  // A value of 0x5 gives SuspendInFullScreen true and Others 0x4.
  options.Others = value & ~kOptionSuspendInFullScreen;
  return options;
}

std::uint32_t OptionsValue(const StoredOptions& options) {
  // The flag alone decides its bit, even if Others has it set.
  return (options.Others & ~kOptionSuspendInFullScreen) | (options.SuspendInFullScreen ? kOptionSuspendInFullScreen : 0);
}

}  // namespace mirrowen
