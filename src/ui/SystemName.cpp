#include "ui/SystemName.h"

#include "text/Ascii.h"

namespace mirrowen {
namespace {

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

// The service-pack text of the 9x family marks its second editions by its second character.
char SecondCharacter(std::string_view csdVersion) {
  return csdVersion.size() >= 2 ? csdVersion[1] : '\0';
}

std::string WindowsName(std::uint32_t majorVersion, std::uint32_t minorVersion,
                        std::string_view csdVersion) {
  if (majorVersion != 4) return "";
  const char mark = SecondCharacter(csdVersion);
  switch (minorVersion) {
    case 0:
      return mark == 'B' || mark == 'C' ? "Microsoft Windows 95 OSR2 " : "Microsoft Windows 95 ";
    case 10:
      return mark == 'A' ? "Microsoft Windows 98 SE " : "Microsoft Windows 98 ";
    case 90:
      return "Microsoft Windows Me ";
    default:
      return "";
  }
}

std::string NtName(std::uint32_t majorVersion, std::uint32_t minorVersion) {
  if (majorVersion <= 4) return "Microsoft Windows NT ";
  if (majorVersion == 5 && minorVersion == 0) return "Microsoft Windows 2000 ";
  if (majorVersion == 5 && minorVersion == 1) return "Microsoft Windows XP ";
  return "";
}

const char* NtEdition(std::string_view productType) {
  // The product type words are plain ASCII, so a byte-wise comparison matches what lstrcmpiA says.
  if (AsciiEqualNoCase(productType, "WINNT")) return "Professional ";
  if (AsciiEqualNoCase(productType, "LANMANNT")) return "Server ";
  if (AsciiEqualNoCase(productType, "SERVERNT")) return "Advanced Server ";
  return "";
}

}  // namespace

std::string FormatSystemName(bool versionOk, std::uint32_t platformId, std::uint32_t majorVersion,
                             std::uint32_t minorVersion, std::uint32_t buildNumber,
                             std::string_view csdVersion, std::string_view productType) {
  if (!versionOk) return "";
  switch (platformId) {
    case kPlatformWin32s:
      return "Microsoft Win32s ";
    case kPlatformWindows:
      return WindowsName(majorVersion, minorVersion, UpToNul(csdVersion));
    case kPlatformNt: {
      // Later NT versions have no name here but still get their edition and build.
      std::string line = NtName(majorVersion, minorVersion);
      line += NtEdition(UpToNul(productType));
      // The high half of the build number carries the version on some systems; only the low
      // half is the build.
      line += std::to_string(buildNumber & 0xFFFFu);
      return line;
    }
    default:
      return "";
  }
}

}  // namespace mirrowen
