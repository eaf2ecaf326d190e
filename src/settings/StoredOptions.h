#pragma once
// The "Options" value beside the record: a REG_DWORD, one bit per option. The 14-byte record stays
// as it is, so older copies read it as before. Platform-free; the registry side reads and writes it.
#include <cstddef>
#include <cstdint>

namespace mirrowen {

inline constexpr const char* kOptionsValueName = "Options";
inline constexpr std::uint32_t kOptionSuspendInFullScreen = 0x1;

struct StoredOptions {
  bool SuspendInFullScreen = false;
  // Bits a later version set: written back as they were.
  std::uint32_t Others = 0;
  bool operator==(const StoredOptions&) const = default;
};

// The options in a value read from the registry: a 4-byte REG_DWORD; anything else (no value,
// another type or size) gives every option off.
StoredOptions OptionsFromValue(bool isDword, const std::uint8_t* data, std::size_t length);

std::uint32_t OptionsValue(const StoredOptions& options);

}  // namespace mirrowen
