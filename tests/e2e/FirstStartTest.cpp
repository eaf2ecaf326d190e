// The balloon of a first start: what the tray calls carry, read inside Mirrowen's process by the
// shell-refusal probe, hooked in before Mirrowen's first window.
#include <windows.h>
#include <shellapi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/MirrowenFixture.h"
#include "support/ProbeHook.h"
#include "support/ShellRefusalProbe.h"

namespace e2e {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Hides the base StartProbed with a version tied to the shell-refusal hook. The test fills the
// shared block before the start and reads its counters while Mirrowen runs.
class FirstStartTest : public MirrowenTest {
 protected:
  // Starts Mirrowen with the probe in it.
  ::testing::AssertionResult StartProbed(ProbeHook<ShellRefusalBlock>& probe) {
    if (auto started = MirrowenTest::StartProbed(probe, kShellRefusalHook); !started) return started;
    // Without the patched import the balloon count would stay 0, and the cases that expect no
    // balloon would pass without testing anything.
    if (probe.Shared()->patched != 1) return ::testing::AssertionFailure() << "the probe did not take the import";
    return ::testing::AssertionSuccess();
  }
};

TEST_F(FirstStartTest, TheBalloonShowsOnceWhenNoValueIsStoredAndNeverWithOne) {
  struct Case {
    const char* name;
    std::optional<Bytes> value;
    int refuseAdds;
    bool shown;
  };
  const Bytes record{0x25, 0x74, 0, 0, 0, 0, 0, 0x28, 0x33, 0, 0, 0x04, 0x03, 0};
  // A stored value of any kind rules the balloon out, even one of 3 or 15 bytes instead of 14: its
  // presence counts, not its content.
  const Case cases[] = {
      {"no value", std::nullopt, 0, true},
      {"no value, the first add refused", std::nullopt, 1, true},
      {"a record", record, 0, false},
      {"a value of nothing set", Bytes(14, 0), 0, false},
      {"a value of 15 bytes", Bytes(15, 0), 0, false},
      {"a value of 3 bytes", Bytes(3, 0), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteSettings();
    if (c.value) {
      ASSERT_TRUE(WriteSettings(*c.value));
    }
    ProbeHook<ShellRefusalBlock> probe("e2e_shell_refusal_probe.dll", kShellRefusalBlock);
    ASSERT_NE(probe.Shared(), nullptr);
    const ShellRefusalBlock& shell = *probe.Shared();
    // Set before the start, because the first add comes during it. With 1, that add fails and the
    // balloon must still arrive with a later one.
    probe.Shared()->refuseAdds = c.refuseAdds;
    ASSERT_TRUE(StartProbed(probe));
    ASSERT_TRUE(WaitTrayIconCount(1, 15000));
    if (c.shown) {
      ASSERT_TRUE(WaitUntil([&] { return shell.balloons > 0; })) << "no balloon";
      EXPECT_EQ(shell.balloonSize, static_cast<std::uint32_t>(NOTIFYICONDATAA_V2_SIZE));
      EXPECT_EQ(shell.balloonFlags, static_cast<std::uint32_t>(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO));
      EXPECT_EQ(std::string(shell.balloonTitle), "Mirrowen");
      EXPECT_EQ(std::string(shell.balloonText),
                "Mirrowen runs here in the notification area. Click the icon to set up hot keys; minimize the "
                "window to keep it here.");
      // The icon's next add, from the tray, comes without it.
      ASSERT_TRUE(ShowFromTray());
      ASSERT_TRUE(MinimizeToTray());
    }
    // One balloon too many ends this wait early: a second where one is due, a first where none is.
    // A passing case takes the full 1.5 seconds.
    EXPECT_FALSE(WaitUntil([&] { return shell.balloons > (c.shown ? 1 : 0); }, 1500)) << shell.balloons << " balloons";
    EXPECT_EQ(shell.refused, c.refuseAdds);
    mirrowen_.Kill();
    // An icon left from this run would satisfy the next case's wait for one tray icon too soon.
    ASSERT_TRUE(WaitUntil([] { return FindTopWindow("TForm1") == nullptr && TrayIconCount() == 0; }));
  }
}

}  // namespace
}  // namespace e2e
