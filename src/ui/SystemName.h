#pragma once
// The about box's one-line description of the running system. Platform-free: the shell passes
// in what GetVersionExA and the registry's product type gave.
#include <cstdint>
#include <string>
#include <string_view>

namespace mirrowen {

// Platform ids as GetVersionExA reports them.
inline constexpr std::uint32_t kPlatformWin32s = 0;
inline constexpr std::uint32_t kPlatformWindows = 1;  // 95, 98, Me
inline constexpr std::uint32_t kPlatformNt = 2;

// Such as "Microsoft Windows XP Professional 2600" or "Microsoft Windows 98 SE "; empty when
// the version query failed. Both texts end at their first NUL, as the C strings they came from;
// productType is empty when it could not be read.
std::string FormatSystemName(bool versionOk, std::uint32_t platformId, std::uint32_t majorVersion,
                             std::uint32_t minorVersion, std::uint32_t buildNumber,
                             std::string_view csdVersion, std::string_view productType);

}  // namespace mirrowen
