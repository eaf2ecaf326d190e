#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Version.h"
#include "player/PlayerProtocol.h"
#include "support/Harness.h"
#include "support/Menu.h"
#include "support/MirrowenFixture.h"
#include "support/Tray.h"
#include "testkit/TestWindow.h"
#include "ui/SystemName.h"

namespace e2e {
namespace {

using namespace mirrowen;

constexpr const char* kAppDefaultsKey = "Software\\Wine\\AppDefaults\\mirrowen.exe";
constexpr const char* kProductKey = "SYSTEM\\CurrentControlSet\\Control\\ProductOptions";
constexpr const char* kProductValue = "ProductType";
constexpr const char* kDesignedSystemLine = "LabelSystem";

// Wine's Windows version for programs named mirrowen.exe, for as long as the object lives.
class VersionSetting {
 public:
  explicit VersionSetting(const char* version) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kAppDefaultsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
      return;
    const auto size = static_cast<DWORD>(std::string_view(version).size() + 1);
    ok_ = RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version), size) == ERROR_SUCCESS;
    RegCloseKey(key);
  }
  VersionSetting(const VersionSetting&) = delete;
  VersionSetting& operator=(const VersionSetting&) = delete;
  ~VersionSetting() { RegDeleteKeyA(HKEY_CURRENT_USER, kAppDefaultsKey); }
  bool Ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// The machine's product type, changed by the test and put back as it was afterwards.
class ProductTypeChange {
 public:
  ProductTypeChange() {
    HKEY key = Open();
    if (!key) return;
    original_.data.resize(256);
    DWORD size = static_cast<DWORD>(original_.data.size());
    if (RegQueryValueExA(key, kProductValue, nullptr, &original_.type, original_.data.data(), &size) ==
        ERROR_SUCCESS) {
      original_.data.resize(size);
      hadValue_ = true;
    }
    RegCloseKey(key);
  }
  ProductTypeChange(const ProductTypeChange&) = delete;
  ProductTypeChange& operator=(const ProductTypeChange&) = delete;
  ~ProductTypeChange() {
    if (hadValue_)
      Set(original_.type, original_.data);
    else
      Delete();
  }

  bool Set(DWORD type, const std::vector<std::uint8_t>& data) {
    HKEY key = Open();
    if (!key) return false;
    const bool ok = WriteValueExactly(key, kProductValue, type, data);
    RegCloseKey(key);
    return ok;
  }
  // The value's size as an ANSI query reports it; 0 when it cannot be read.
  std::size_t StoredSize() {
    HKEY key = Open();
    if (!key) return 0;
    DWORD size = 0;
    const LONG status = RegQueryValueExA(key, kProductValue, nullptr, nullptr, nullptr, &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? size : 0;
  }
  bool Delete() {
    HKEY key = Open();
    if (!key) return false;
    const LONG status = RegDeleteValueA(key, kProductValue);
    RegCloseKey(key);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
  }

 private:
  static HKEY Open() {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kProductKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
      return nullptr;
    return key;
  }

  RegistryValue original_;
  bool hadValue_ = false;
};

std::vector<std::uint8_t> Text(const std::string& text) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

// What the system reported to the probe, a program of Mirrowen's name and manifest.
struct SystemReport {
  bool versionOk = false;
  std::uint32_t platform = 0;
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t build = 0;
  std::string csd;
  std::string productType;  // empty when the probe could not read it

  std::string LineWith(std::string_view product) const {
    return FormatSystemName(versionOk, platform, major, minor, build, csd, product);
  }
  std::string Line() const { return LineWith(productType); }
  std::string Describe() const {
    std::ostringstream text;
    text << "ok " << versionOk << ", platform " << platform << ", " << major << "." << minor << "." << build
         << ", csd \"" << csd << "\", product type \"" << productType << "\"";
    return text.str();
  }
};

std::optional<SystemReport> RunProbe() {
  char folder[MAX_PATH] = {};
  if (!GetTempPathA(MAX_PATH, folder)) return std::nullopt;
  const std::string file = std::string(folder) + "mirrowen-system-probe-" + std::to_string(GetCurrentProcessId());
  ChildProcess probe = ChildProcess::Start(ExePath("probe\\mirrowen.exe"), "\"" + file + "\"");
  if (!probe.Started()) return std::nullopt;
  const auto exitCode = probe.WaitExit(20000);
  if (!exitCode || *exitCode != 0) return std::nullopt;

  std::ifstream in(file, std::ios::binary);
  SystemReport report;
  std::string line;
  int fields = 0;
  while (std::getline(in, line)) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    auto number = [&] { return static_cast<std::uint32_t>(std::stoul(value)); };
    if (name == "ok") report.versionOk = value == "1", ++fields;
    if (name == "platform") report.platform = number(), ++fields;
    if (name == "major") report.major = number(), ++fields;
    if (name == "minor") report.minor = number(), ++fields;
    if (name == "build") report.build = number(), ++fields;
    if (name == "csd") report.csd = value, ++fields;
    if (name == "product") report.productType = value;
  }
  in.close();
  DeleteFileA(file.c_str());
  if (fields != 6) return std::nullopt;
  return report;
}

// Width of text in one of the about box's fonts, as this process draws it.
int TextWidth(const std::string& text, int height, bool bold, const char* face = "MS Sans Serif") {
  HDC dc = GetDC(nullptr);
  HFONT font = CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE extent{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  return extent.cx;
}

class AboutTest : public MirrowenTest {
 protected:
  // Opens the about box from the tray and finds its system line.
  ::testing::AssertionResult OpenAbout() {
    if (auto opened = MirrowenTest::OpenAbout(); !opened) return opened;
    systemLabel_ = ChildAt(about_, "STATIC", 8, 72);
    if (!systemLabel_) return ::testing::AssertionFailure() << "no label at the system line's place";
    return ::testing::AssertionSuccess();
  }

  std::string SystemLine() const { return WindowTextTimeout(systemLabel_).value_or("(no answer)"); }

  // Waits for the system line to read expected.
  ::testing::AssertionResult SystemLineIs(const std::string& expected) const {
    if (WaitUntil([&] { return SystemLine() == expected; }, 3000)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the system line reads \"" << SystemLine() << "\", not \"" << expected
                                         << "\"";
  }

  ::testing::AssertionResult CloseAbout() {
    PostMessageA(about_, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (!WaitUntil([&] { return !IsWindowVisible(about_); }))
      return ::testing::AssertionFailure() << "the about window stays open";
    return ::testing::AssertionSuccess();
  }

  // The main window hidden in the tray and back in charge: enabled and answering.
  void ExpectInTrayAndResponsive() const {
    EXPECT_FALSE(Shown()) << "the main window came up";
    EXPECT_EQ(TrayIconCount(), 1);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(form_) != FALSE; })) << "the main window stays disabled";
    DWORD_PTR ignored = 0;
    EXPECT_TRUE(SendMessageTimeoutA(form_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &ignored));
  }

  HWND systemLabel_ = nullptr;
};

// The settings Wine offers for a program's Windows version; each is measured, not assumed.
const char* const kVersions[] = {"win95", "win98", "winme", "nt40",  "win2k", "winxp",
                                 "win2003", "vista", "win7", "win8", "win81", "win10"};

class AboutVersionTest : public AboutTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AboutVersionTest, SystemLineDescribesWhatTheSystemReports) {
  VersionSetting setting(GetParam());
  ASSERT_TRUE(setting.Ok());
  const auto report = RunProbe();
  ASSERT_TRUE(report.has_value()) << "the probe did not report";
  SCOPED_TRACE(report->Describe());
  ASSERT_TRUE(StartMirrowen());
  ASSERT_TRUE(WaitTrayIconCount(1));
  ASSERT_TRUE(OpenAbout());
  EXPECT_TRUE(SystemLineIs(report->Line()));
}

INSTANTIATE_TEST_SUITE_P(WineVersions, AboutVersionTest, ::testing::ValuesIn(kVersions),
                         [](const auto& param) { return std::string(param.param); });

// Without this the table above could pass with every setting ignored.
TEST(AboutProbeTest, TheVersionSettingReachesAProgramOfMirrowensName) {
  std::set<std::string> lines;
  std::set<std::uint32_t> platforms;
  for (const char* version : {"win98", "winxp", "win7"}) {
    VersionSetting setting(version);
    ASSERT_TRUE(setting.Ok());
    const auto report = RunProbe();
    ASSERT_TRUE(report.has_value()) << version;
    lines.insert(report->Line());
    platforms.insert(report->platform);
  }
  EXPECT_EQ(lines.size(), 3u) << "three settings, yet the same system twice";
  EXPECT_EQ(platforms.size(), 2u) << "the 9x and NT families should both be seen";
}

TEST_F(AboutTest, LayoutAsDesigned) {
  ASSERT_TRUE(StartMirrowen());
  ASSERT_TRUE(WaitTrayIconCount(1));
  ASSERT_TRUE(OpenAbout());

  char caption[64] = {};
  GetWindowTextA(about_, caption, sizeof caption);
  EXPECT_STREQ(caption, "Mirrowen");
  RECT client{};
  GetClientRect(about_, &client);
  EXPECT_EQ(client.right, 304);
  EXPECT_EQ(client.bottom, 120);
  const auto style = static_cast<DWORD>(GetWindowLongPtrA(about_, GWL_STYLE));
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u) << "sizable or with min/max boxes";
  EXPECT_NE(GetWindowLongPtrA(about_, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0) << "no dialog frame";
  RECT frame{};
  GetWindowRect(about_, &frame);
  EXPECT_EQ(frame.left, 327);
  EXPECT_EQ(frame.top, 174);

  struct Part {
    const char* name;
    const char* className;
    RECT place;
  };
  const Part parts[] = {
      {"Image1", "STATIC", {224, 16, 224 + 65, 16 + 45}},   {"Bevel1", "STATIC", {8, 8, 8 + 289, 8 + 57}},
      {"Label1", "STATIC", {16, 16, 16 + 210, 16 + 16}},    {"Label2", "STATIC", {16, 48, 16 + 150, 48 + 13}},
      {"OK", "BUTTON", {8, 88, 8 + 145, 88 + 25}},
  };
  for (const Part& part : parts) {
    SCOPED_TRACE(part.name);
    HWND child = ChildAt(about_, part.className, part.place.left, part.place.top);
    ASSERT_NE(child, nullptr);
    const RECT place = ClientPlace(about_, child);
    EXPECT_EQ(place.right - place.left, part.place.right - part.place.left);
    EXPECT_EQ(place.bottom - place.top, part.place.bottom - part.place.top);
  }
  // Created in the table's order, which is also the order of their Z order.
  const std::vector<HWND> statics = FindChildren(about_, "STATIC");
  ASSERT_EQ(statics.size(), 5u);
  EXPECT_EQ(statics[4], systemLabel_);

  HWND title = ChildAt(about_, "STATIC", 16, 16);
  EXPECT_EQ(WindowText(title), std::string("Mirrowen ver. ") + MIRROWEN_VERSION_TEXT);
  const std::string notice = WindowText(ChildAt(about_, "STATIC", 16, 48));
  EXPECT_FALSE(notice.empty());
  // Held as Unicode: the sign is U+00A9 whatever the code page (a UTF-8 caption set through the
  // ANSI call would read "\u00C2\u00A9" here).
  EXPECT_TRUE(WideWindowText(ChildAt(about_, "STATIC", 16, 48)) == L"\u00A9 2026 Tessaloc. Freeware.");
  // Drawn in the face that text from outside gets.
  EXPECT_LE(TextWidth(notice, -11, false, "MS Shell Dlg 2"), 150) << "the notice \"" << notice << "\" does not fit";
  HWND ok = FindChild(about_, "BUTTON", "OK");
  ASSERT_NE(ok, nullptr);
  EXPECT_NE(GetWindowLongPtrA(ok, GWL_STYLE) & BS_DEFPUSHBUTTON, 0) << "OK is not the default button";

  // The system line, replaced on activation, is as wide as its text.
  ASSERT_TRUE(WaitUntil([&] { return SystemLine() != kDesignedSystemLine; }));
  const std::string line = SystemLine();
  const RECT place = ClientPlace(about_, systemLabel_);
  EXPECT_NEAR(place.right - place.left, TextWidth(line, -11, false), 1) << line;

  // The logo's ground, its bottom-left pixel's colour, shows the form's colour; the logo does not.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  auto screenPixel = [&](int x, int y) {
    POINT at{x, y};
    ClientToScreen(about_, &at);
    HDC screen = GetDC(nullptr);
    const COLORREF color = GetPixel(screen, at.x, at.y);
    ReleaseDC(nullptr, screen);
    return color;
  };
  EXPECT_TRUE(WaitUntil([&] { return screenPixel(224, 16 + 44) == face; }, 2000))
      << std::hex << "bottom-left of the logo: " << screenPixel(224, 16 + 44) << ", face " << face;
  EXPECT_NE(screenPixel(224 + 32, 16 + 22), face) << "no logo drawn";
}

struct CloseCase {
  const char* name;
  enum { kClickOk, kTitleClose, kEscape, kEnter } how;
};

class AboutCloseTest : public AboutTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(AboutCloseTest, ClosesLeavingTheHiddenMainWindowAsItWasAndOpensAgain) {
  ASSERT_TRUE(StartMirrowen());
  ASSERT_TRUE(WaitTrayIconCount(1));
  for (int showing = 1; showing <= 2; ++showing) {
    SCOPED_TRACE(showing);
    ASSERT_TRUE(OpenAbout());
    EXPECT_FALSE(Shown()) << "the about box brought the main window up";
    EXPECT_EQ(TrayIconCount(), 1);
    EXPECT_FALSE(IsWindowEnabled(form_)) << "the about box is not modal";
    ASSERT_TRUE(WaitUntil([&] { return SystemLine() != kDesignedSystemLine; }));

    switch (GetParam().how) {
      case CloseCase::kClickOk: {
        HWND ok = FindChild(about_, "BUTTON", "OK");
        ASSERT_NE(ok, nullptr);
        ClickWindow(ok);
        break;
      }
      case CloseCase::kTitleClose:
        PostMessageA(about_, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
      case CloseCase::kEscape:
      case CloseCase::kEnter:
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == about_; })) << "the about box is not in front";
        SendChord({static_cast<WORD>(GetParam().how == CloseCase::kEscape ? VK_ESCAPE : VK_RETURN)});
        break;
    }
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(about_); })) << "the about box stays open";
    EXPECT_TRUE(IsWindow(about_)) << "the about window was destroyed, not hidden";
    ExpectInTrayAndResponsive();
  }
  EXPECT_TRUE(mirrowen_.Running());
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutCloseTest,
                         ::testing::Values(CloseCase{"ClickOk", CloseCase::kClickOk},
                                           CloseCase{"TitleBarClose", CloseCase::kTitleClose},
                                           CloseCase{"Escape", CloseCase::kEscape},
                                           CloseCase{"Enter", CloseCase::kEnter}),
                         [](const auto& param) { return std::string(param.param.name); });

// Each showing reads the product type anew; one that cannot be read names no edition.
TEST_F(AboutTest, EachShowingReadsTheProductTypeAgain) {
  VersionSetting setting("winxp");
  ASSERT_TRUE(setting.Ok());
  const auto report = RunProbe();
  ASSERT_TRUE(report.has_value());
  ASSERT_EQ(report->platform, kPlatformNt) << "the product type is read on the NT family only";
  ProductTypeChange product;
  ASSERT_TRUE(StartMirrowen());
  ASSERT_TRUE(WaitTrayIconCount(1));

  ASSERT_TRUE(OpenAbout());
  const std::string first = report->Line();
  EXPECT_TRUE(SystemLineIs(first));
  ASSERT_TRUE(CloseAbout());

  struct Change {
    const char* name;
    DWORD type;  // REG_NONE: the value is deleted
    std::vector<std::uint8_t> data;
    std::string readAs;
  };
  const Change changes[] = {
      {"LanmanNT", REG_SZ, Text("LanmanNT"), "LanmanNT"},
      {"servernt in small letters", REG_SZ, Text("servernt"), "servernt"},
      {"no value", REG_NONE, {}, ""},
      {"WinNT, but binary", REG_BINARY, Text("WinNT"), ""},  // the type decides, not the bytes
      {"WinNT, from the expandable kind", REG_EXPAND_SZ, Text("WinNT"), "WinNT"},
      // Whatever a short buffer holds after the failed read, it must not count.
      {"longer than 80 bytes", REG_SZ, Text(std::string("WinNT") + '\0' + std::string(90, 'x')), ""},
      // A text stored without its closing zero byte is the bytes it has.
      {"WinNT without its closing zero", REG_SZ, {'W', 'i', 'n', 'N', 'T'}, "WinNT"},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    ASSERT_TRUE(change.type == REG_NONE ? product.Delete() : product.Set(change.type, change.data));
    // The row means nothing unless the value really is stored as given.
    if (change.type != REG_NONE) {
      ASSERT_EQ(product.StoredSize(), change.data.size());
    }
    ASSERT_TRUE(OpenAbout());
    const std::string expected = report->LineWith(change.readAs);
    EXPECT_TRUE(SystemLineIs(expected));
    ASSERT_TRUE(CloseAbout());
  }
  EXPECT_NE(report->LineWith("LanmanNT"), first) << "the product type should show in the line";
}

TEST_F(AboutTest, HotKeysAndThePollGoOnWhileItIsOpen) {
  ASSERT_TRUE(StartPlayer());
  ASSERT_TRUE(StartMirrowen());
  ASSERT_TRUE(WaitTrayIconCount(1));
  ASSERT_TRUE(WaitPolled());
  HWND playlist = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (playlist = ControlAt("STATIC", 208, 48)) != nullptr; }));
  ASSERT_TRUE(OpenAbout());

  ASSERT_TRUE(script_->SetAnswer(PQ_LISTPOS, 0, 2));
  ASSERT_TRUE(script_->SetAnswer(PQ_LISTLENGTH, 0, 77));
  EXPECT_TRUE(WaitUntil([&] { return WindowText(playlist) == "3 / 77"; }, 3000))
      << "the status panel stood still: \"" << WindowText(playlist) << "\"";

  ASSERT_TRUE(script_->Reset());
  PostMessageA(form_, WM_HOTKEY, 2, 0);
  ASSERT_TRUE(script_->WaitForCommands(1, 3000)) << "the hot key did nothing";
  EXPECT_EQ(script_->Commands()[0].id, PC_PLAY);
  EXPECT_TRUE(IsWindowVisible(about_)) << "the hot key closed the about box";

  ASSERT_TRUE(CloseAbout());
  ExpectInTrayAndResponsive();
  ASSERT_TRUE(script_->SetAnswer(PQ_LISTLENGTH, 0, 78));
  EXPECT_TRUE(WaitUntil([&] { return WindowText(playlist) == "3 / 78"; }, 3000)) << "the poll stopped";
}

// The tray menu works while the box is open: "About..." again brings the open box to the front
// rather than showing it once more inside its own modal loop, and one close ends it.
TEST_F(AboutTest, AboutAgainWhileOpenBringsTheOpenBoxToTheFront) {
  ASSERT_TRUE(StartMirrowen());
  ASSERT_TRUE(WaitTrayIconCount(1));
  ASSERT_TRUE(OpenAbout());
  const HWND first = about_;
  TestWindow elsewhere("MirrowenTestElsewhere", "Elsewhere");
  ASSERT_TRUE(elsewhere.BringToFront()) << "could not move the focus away";

  ASSERT_TRUE(OpenAbout());
  EXPECT_EQ(about_, first);
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == about_; })) << "the open box did not come to the front";
  EXPECT_FALSE(IsWindowEnabled(form_));

  ASSERT_TRUE(CloseAbout());
  ExpectInTrayAndResponsive();
  ASSERT_TRUE(OpenAbout()) << "the box does not open again";
  ASSERT_TRUE(CloseAbout());
  ExpectInTrayAndResponsive();
}

// The box is the main window's dialog: owned by it, so it stays above it when the disabled main
// window is raised by "Configure..." or by a later start, and it has no taskbar entry of its own.
TEST_F(AboutTest, TheBoxStaysAboveTheMainWindowWhenThatIsRaised) {
  ASSERT_TRUE(StartMirrowen());
  ASSERT_TRUE(WaitTrayIconCount(1));
  ASSERT_TRUE(OpenAbout());
  EXPECT_EQ(GetWindow(about_, GW_OWNER), form_);
  EXPECT_EQ(GetWindowLongPtrA(about_, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
  // Above: form_ comes after the box in the Z order of top-level windows.
  const auto above = [&] {
    for (HWND below = GetWindow(about_, GW_HWNDNEXT); below; below = GetWindow(below, GW_HWNDNEXT))
      if (below == form_) return true;
    return false;
  };
  ChildProcess second = ChildProcess::Start(MirrowenExe());
  ASSERT_TRUE(second.Started());
  EXPECT_EQ(second.WaitExit(10000), std::optional<DWORD>(0));
  ASSERT_TRUE(WaitUntil([&] { return Shown(); })) << "a later start did not show the main window";
  EXPECT_TRUE(above()) << "the main window, raised by a later start, covers the box";
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(form_, kWmRestoreApp, 0, 0, SMTO_ABORTIFHUNG, Scaled(2000), &ignored);
  EXPECT_TRUE(above()) << "the main window, brought to the front, covers the box";
  EXPECT_TRUE(IsWindowVisible(about_));
  EXPECT_FALSE(IsWindowEnabled(form_));
  ASSERT_TRUE(CloseAbout());
  EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(form_) != FALSE; }));
}

// Minimized to the tray the poll is off; the about box leaves it off and the window hidden.
TEST_F(AboutTest, FromMinimizedToTrayItLeavesThePollStopped) {
  ASSERT_TRUE(StartPlayer());
  ASSERT_TRUE(StartMirrowen());
  ASSERT_TRUE(ShowFromTray());
  ASSERT_TRUE(MinimizeToTray());
  ASSERT_TRUE(OpenAbout());
  ASSERT_TRUE(CloseAbout());
  ExpectInTrayAndResponsive();
  // A tick may have been under way at the minimize; a running poll asks about 25 queries a second.
  const std::uint32_t before = script_->QueryCount();
  EXPECT_FALSE(WaitUntil([&] { return script_->QueryCount() > before + 5; }, 1200)) << "the poll runs again";
}

}  // namespace
}  // namespace e2e
