/*
 * Checks the one-line system name that FormatSystemName builds from version fields, as a table of
 * inputs and exact lines. The platform picks the rules: 0 gives a fixed text, 1 a name with an
 * optional second edition, 2 a name, an edition and a build, and others nothing. A failed query
 * gives an empty line before the fields count at all. Spaces are part of the result: lines without
 * a build end in one, and a missing name or edition leaves no gap.
 */
#include "ui/SystemName.h"

#include <gtest/gtest.h>

#include <string>

namespace mirrowen {
namespace {

// Both texts end at the first NUL, even if the string goes on. Only the second character of csd
// matters, and only for platform 1; productType must match as a whole but in any case, and only
// for platform 2.
struct Case {
  bool ok;
  std::uint32_t platform, major, minor, build;
  std::string csd;
  std::string productType;
  std::string line;
};

TEST(FormatSystemName, DecisionTable) {
  // The build shown is the low 16 bits: 67766446 is 0x040A08AE, and 0x08AE is 2222. Versions above
  // 5.1 have no name here, so 6.1 with WINNT starts at the edition: "Professional 7601". Second
  // editions depend on the version too: B or C counts for 4.0, A for 4.10, and 4.90 ignores the
  // letter.
  const Case cases[] = {
      // The version query failed: nothing, whatever the fields say.
      {false, 2, 5, 1, 2600, "Service Pack 3", "WinNT", ""},
      // Win32s.
      {true, 0, 3, 10, 0, "", "", "Microsoft Win32s "},
      {true, 0, 9, 9, 77, "xA", "WinNT", "Microsoft Win32s "},
      // The 9x family: names, second editions from the second character, never a build.
      {true, 1, 4, 0, 67109814, "", "", "Microsoft Windows 95 "},
      {true, 1, 4, 0, 67109814, " B", "", "Microsoft Windows 95 OSR2 "},
      {true, 1, 4, 0, 67109814, " C", "", "Microsoft Windows 95 OSR2 "},
      {true, 1, 4, 0, 67109814, " c", "", "Microsoft Windows 95 "},
      {true, 1, 4, 0, 67109814, " A", "", "Microsoft Windows 95 "},
      {true, 1, 4, 0, 67109814, "B", "", "Microsoft Windows 95 "},  // one character: no second
      {true, 1, 4, 0, 67109814, "CB", "", "Microsoft Windows 95 OSR2 "},
      {true, 1, 4, 10, 67766446, " A ", "", "Microsoft Windows 98 SE "},
      {true, 1, 4, 10, 67766446, " a ", "", "Microsoft Windows 98 "},
      {true, 1, 4, 10, 67766446, " B", "", "Microsoft Windows 98 "},
      {true, 1, 4, 10, 67766446, "", "", "Microsoft Windows 98 "},
      {true, 1, 4, 10, 67766446, "A", "", "Microsoft Windows 98 "},
      {true, 1, 4, 10, 0, std::string(" \0A", 3), "", "Microsoft Windows 98 "},  // ends at NUL
      {true, 1, 4, 10, 0, std::string(" A\0", 3), "", "Microsoft Windows 98 SE "},
      {true, 1, 4, 90, 73010104, " A", "WinNT", "Microsoft Windows Me "},
      {true, 1, 4, 90, 73010104, " ", "", "Microsoft Windows Me "},
      {true, 1, 4, 1, 0, " A", "", ""},
      {true, 1, 5, 0, 0, " A", "", ""},
      {true, 1, 3, 10, 0, "", "", ""},
      // The NT family: name by version, edition by product type, the low half of the build.
      {true, 2, 5, 1, 2600, "Service Pack 3", "WinNT", "Microsoft Windows XP Professional 2600"},
      {true, 2, 5, 1, 2600, "", "wInNt", "Microsoft Windows XP Professional 2600"},
      {true, 2, 5, 0, 2195, "", "LanmanNT", "Microsoft Windows 2000 Server 2195"},
      {true, 2, 4, 0, 1381, "Service Pack 6a", "WinNT", "Microsoft Windows NT Professional 1381"},
      {true, 2, 3, 51, 1057, "", "", "Microsoft Windows NT 1057"},
      {true, 2, 0, 0, 0, "", "", "Microsoft Windows NT 0"},
      {true, 2, 5, 2, 3790, "", "ServerNT", "Advanced Server 3790"},
      {true, 2, 5, 2, 3790, "", "Workstation", "3790"},
      {true, 2, 5, 2, 3790, "", "", "3790"},
      {true, 2, 6, 0, 6000, "", "WinNT", "Professional 6000"},
      {true, 2, 6, 1, 7601, "Service Pack 1", "WINNT", "Professional 7601"},
      {true, 2, 10, 0, 18362, "", "serverNT", "Advanced Server 18362"},
      {true, 2, 5, 3, 1, "", "WinNT", "Professional 1"},
      {true, 2, 5, 1, 2600, "", "WinNT ", "Microsoft Windows XP 2600"},  // no trimming
      {true, 2, 5, 1, 2600, "", "WinNTX", "Microsoft Windows XP 2600"},
      {true, 2, 5, 1, 2600, "", "Win", "Microsoft Windows XP 2600"},
      {true, 2, 5, 1, 2600, "", std::string("WinNT\0junk", 10),
       "Microsoft Windows XP Professional 2600"},
      {true, 2, 5, 1, 67766446, "", "", "Microsoft Windows XP 2222"},
      {true, 2, 5, 1, 0xFFFFFFFF, "", "", "Microsoft Windows XP 65535"},
      {true, 2, 5, 1, 0x00010000, "", "", "Microsoft Windows XP 0"},
      // Platforms this line does not know.
      {true, 3, 5, 1, 2600, "", "WinNT", ""},
      {true, 0xFFFFFFFF, 4, 10, 2600, " A", "WinNT", ""},
  };
  // The fields go into the failure message because the rows have no names; without them a mismatch
  // would show only the two lines.
  for (const Case& c : cases) {
    EXPECT_EQ(FormatSystemName(c.ok, c.platform, c.major, c.minor, c.build, c.csd, c.productType),
              c.line)
        << "platform " << c.platform << " " << c.major << "." << c.minor << " build " << c.build
        << " csd '" << c.csd << "' type '" << c.productType << "'";
  }
  // Only the characters the text holds count, not what lies in the buffer after it.
  EXPECT_EQ(FormatSystemName(true, 1, 4, 0, 0, std::string_view("BB", 1), ""),
            "Microsoft Windows 95 ");
}

}  // namespace
}  // namespace mirrowen
