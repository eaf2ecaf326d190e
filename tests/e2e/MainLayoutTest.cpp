// The main window as the user sees it: its place and frame, every component's class, parent,
// rectangle, text and font, the tab order under real key presses, and the same layout scaled at
// 144 DPI, where the bitmap face gives way to a TrueType one. The expected layout is written out
// here on its own, not taken from the program.
#include <windows.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/ControlReader.h"
#include "support/LogPixels.h"
#include "support/MirrowenFixture.h"
#include "support/ScreenShot.h"

namespace e2e {
namespace {

enum class Kind { GroupBox, Label, Button, Edit, CheckBox };

struct Font {
  const char* face;  // nullptr: any face (a bold variant of the window's font)
  int height;
  bool bold;
};

constexpr Font kWindowFont{"MS Sans Serif", -11, false};
constexpr Font kGlyphFont{"Webdings", -21, false};
constexpr Font kTimeFont{"MS Sans Serif", -21, true};
constexpr Font kPlaylistFont{"MS Sans Serif", -11, true};
// Text from outside: a TrueType face that other scripts are linked to, at the window font's size.
constexpr Font kTitleFont{"MS Shell Dlg 2", -11, false};

constexpr char kTitleLine[] = "__________________________________";
constexpr char kStreamLine[] = "____________";
static_assert(sizeof kTitleLine - 1 == 34 && sizeof kStreamLine - 1 == 12);

struct Row {
  const char* name;
  Kind kind;
  const char* parent;  // nullptr: the window itself
  int left, top, width, height;
  const char* text;
  Font font;
};

// The window's components at 96 DPI, positions within the parent's client area.
constexpr Row kLayout[] = {
    {"GroupBox1", Kind::GroupBox, nullptr, 8, 8, 297, 57, "Winamp status", kWindowFont},
    {"Label6", Kind::Label, "GroupBox1", 8, 16, 21, 24, "4", kGlyphFont},
    {"Label3", Kind::Label, "GroupBox1", 32, 16, 51, 24, "00:00", kTimeFont},
    {"Label5", Kind::Label, "GroupBox1", 96, 20, 196, 13, kTitleLine, kTitleFont},
    {"Label2", Kind::Label, "GroupBox1", 16, 40, 72, 13, kStreamLine, kWindowFont},
    {"Label1", Kind::Label, "GroupBox1", 160, 40, 31, 13, "Track:", kWindowFont},
    {"Label4", Kind::Label, "GroupBox1", 200, 40, 29, 13, "0 / 0", kPlaylistFont},
    {"Button1", Kind::Button, nullptr, 16, 72, 65, 25, "Previous", kWindowFont},
    {"Edit1", Kind::Edit, nullptr, 88, 72, 137, 21, "", kWindowFont},
    {"CheckBox1", Kind::CheckBox, nullptr, 231, 80, 72, 17, "Disabled", kWindowFont},
    {"Button2", Kind::Button, nullptr, 16, 104, 65, 25, "Play", kWindowFont},
    {"Edit2", Kind::Edit, nullptr, 88, 104, 137, 21, "", kWindowFont},
    {"CheckBox2", Kind::CheckBox, nullptr, 231, 112, 72, 17, "Disabled", kWindowFont},
    {"Button3", Kind::Button, nullptr, 16, 136, 65, 25, "Pause", kWindowFont},
    {"Edit3", Kind::Edit, nullptr, 88, 136, 137, 21, "", kWindowFont},
    {"CheckBox3", Kind::CheckBox, nullptr, 231, 144, 72, 17, "Disabled", kWindowFont},
    {"Button4", Kind::Button, nullptr, 16, 168, 65, 25, "Stop", kWindowFont},
    {"Edit4", Kind::Edit, nullptr, 88, 168, 137, 21, "", kWindowFont},
    {"CheckBox4", Kind::CheckBox, nullptr, 231, 176, 72, 17, "Disabled", kWindowFont},
    {"Button5", Kind::Button, nullptr, 16, 200, 65, 25, "Next", kWindowFont},
    {"Edit5", Kind::Edit, nullptr, 88, 200, 137, 21, "", kWindowFont},
    {"CheckBox5", Kind::CheckBox, nullptr, 231, 208, 72, 17, "Disabled", kWindowFont},
    {"Button6", Kind::Button, nullptr, 16, 232, 65, 25, "Open File(s)", kWindowFont},
    {"Edit6", Kind::Edit, nullptr, 88, 232, 137, 21, "", kWindowFont},
    {"CheckBox6", Kind::CheckBox, nullptr, 231, 240, 72, 17, "Disabled", kWindowFont},
    {"GroupBox2", Kind::GroupBox, nullptr, 8, 264, 297, 81, "Volume", kWindowFont},
    {"Button7", Kind::Button, "GroupBox2", 8, 16, 65, 25, "Up", kWindowFont},
    {"Edit7", Kind::Edit, "GroupBox2", 80, 16, 137, 21, "", kWindowFont},
    {"CheckBox7", Kind::CheckBox, "GroupBox2", 223, 24, 72, 17, "Disabled", kWindowFont},
    {"Button8", Kind::Button, "GroupBox2", 8, 48, 65, 25, "Down", kWindowFont},
    {"Edit8", Kind::Edit, "GroupBox2", 80, 48, 137, 21, "", kWindowFont},
    {"CheckBox8", Kind::CheckBox, "GroupBox2", 223, 56, 72, 17, "Disabled", kWindowFont},
};

// With no player running, the first poll (at once, also while hidden) has rewritten these two.
const std::map<std::string, std::string> kTextsWithoutPlayer = {{"Label2", ""}, {"Label6", "+"}};

// Row by row, button, key field, check box, then into the volume group; after the last it wraps.
constexpr const char* kTabOrder[] = {
    "Button1", "Edit1", "CheckBox1", "Button2", "Edit2", "CheckBox2", "Button3", "Edit3", "CheckBox3",
    "Button4", "Edit4", "CheckBox4", "Button5", "Edit5", "CheckBox5", "Button6", "Edit6", "CheckBox6",
    "Button7", "Edit7", "CheckBox7", "Button8", "Edit8", "CheckBox8", "Button1",
};

constexpr int kFormLeft = 333;
constexpr int kFormTop = 139;
constexpr int kClientWidth = 312;
constexpr int kClientHeight = 353;

const char* ClassOf(Kind kind) {
  switch (kind) {
    case Kind::Label: return "Static";
    case Kind::Edit: return "Edit";
    default: return "Button";
  }
}

std::string ClassName(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// The window's rectangle in the client coordinates of its parent.
RECT RectInParent(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::vector<HWND> DirectChildren(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

class MainLayout : public MirrowenTest {
 protected:
  void SetUp() override {
    MeasureInRealPixels();
    MirrowenTest::SetUp();
  }

  // The bitmap face holds at 96 DPI alone; elsewhere its TrueType twin, or Arial where the twin is missing.
  const char* FaceAtDpi(const char* face) const {
    if (dpi_ == 96 || lstrcmpA(face, "MS Sans Serif") != 0) return face;
    const HFONT twin = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Microsoft Sans Serif");
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, twin);
    char drawn[LF_FACESIZE] = {};
    GetTextFaceA(dc, LF_FACESIZE, drawn);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(twin);
    return lstrcmpiA(drawn, "Microsoft Sans Serif") == 0 ? "Microsoft Sans Serif" : "Arial";
  }

  int Scaled(int value) const { return static_cast<int>(std::lround(value * dpi_ / 96.0)); }
  // Rounding at 144 DPI may leave a size one pixel off the exact product.
  int Tolerance() const { return dpi_ == 96 ? 0 : 1; }
  bool Near(long actual, int designed) const { return std::labs(actual - Scaled(designed)) <= Tolerance(); }

  // Starts Mirrowen at the DPI and shows its window from the tray.
  ::testing::AssertionResult StartShown(int dpi) {
    dpi_ = dpi;
    dpiSetting_.emplace(static_cast<DWORD>(dpi));
    if (!dpiSetting_->Set()) return ::testing::AssertionFailure() << "cannot set LogPixels";
    if (auto started = StartMirrowen(); !started) return started;
    return ShowFromTray();
  }

  // Finds every row's window: the child of the row's parent, of the row's class, whose top-left
  // corner is where the row puts it. Fails for a row with no such window.
  ::testing::AssertionResult Locate() {
    components_.clear();
    for (const Row& row : kLayout) {
      HWND parent = row.parent ? components_[row.parent] : form_;
      HWND found = nullptr;
      for (HWND child : DirectChildren(parent)) {
        const RECT rect = RectInParent(child);
        if (lstrcmpiA(ClassName(child).c_str(), ClassOf(row.kind)) == 0 && Near(rect.left, row.left) &&
            Near(rect.top, row.top)) {
          found = child;
        }
      }
      if (!found) {
        return ::testing::AssertionFailure() << "no " << ClassOf(row.kind) << " for " << row.name << " at "
                                             << Scaled(row.left) << "," << Scaled(row.top) << " in "
                                             << (row.parent ? row.parent : "the window");
      }
      components_[row.name] = found;
    }
    return ::testing::AssertionSuccess();
  }

  void ExpectComponent(const Row& row, HWND window, ControlReader& fonts) {
    SCOPED_TRACE(row.name);
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
    const DWORD buttonType = style & BS_TYPEMASK;
    switch (row.kind) {
      case Kind::GroupBox: EXPECT_EQ(buttonType, static_cast<DWORD>(BS_GROUPBOX)); break;
      case Kind::Button:
        EXPECT_TRUE(buttonType == BS_PUSHBUTTON || buttonType == BS_DEFPUSHBUTTON) << "button type " << buttonType;
        break;
      case Kind::CheckBox:
        EXPECT_TRUE(buttonType == BS_CHECKBOX || buttonType == BS_AUTOCHECKBOX) << "button type " << buttonType;
        EXPECT_EQ(SendMessageA(window, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        break;
      case Kind::Edit: EXPECT_TRUE(style & ES_READONLY) << "not read-only"; break;
      case Kind::Label: break;
    }

    const RECT rect = RectInParent(window);
    EXPECT_TRUE(Near(rect.left, row.left)) << "left " << rect.left;
    EXPECT_TRUE(Near(rect.top, row.top)) << "top " << rect.top;
    EXPECT_TRUE(Near(rect.right - rect.left, row.width)) << "width " << rect.right - rect.left;
    EXPECT_TRUE(Near(rect.bottom - rect.top, row.height)) << "height " << rect.bottom - rect.top;
    RECT parentArea{};
    GetClientRect(GetParent(window), &parentArea);
    EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= parentArea.right && rect.bottom <= parentArea.bottom)
        << "outside its parent's " << parentArea.right << " x " << parentArea.bottom;

    const auto replaced = kTextsWithoutPlayer.find(row.name);
    EXPECT_EQ(WindowText(window), replaced != kTextsWithoutPlayer.end() ? replaced->second : row.text);

    const std::optional<LOGFONTA> font = fonts.FontOf(window);
    ASSERT_TRUE(font.has_value()) << "no font";
    if (row.font.face) {
      EXPECT_STREQ(font->lfFaceName, FaceAtDpi(row.font.face));
    }
    EXPECT_TRUE(Near(font->lfHeight, row.font.height)) << "font height " << font->lfHeight;
    EXPECT_EQ(font->lfWeight >= FW_BOLD, row.font.bold) << "font weight " << font->lfWeight;
  }

  void ExpectLayout() {
    RECT frame{};
    GetWindowRect(form_, &frame);
    EXPECT_EQ(frame.left, kFormLeft);
    EXPECT_EQ(frame.top, kFormTop);
    RECT client{};
    GetClientRect(form_, &client);
    EXPECT_TRUE(Near(client.right, kClientWidth)) << "client width " << client.right;
    EXPECT_TRUE(Near(client.bottom, kClientHeight)) << "client height " << client.bottom;
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(form_, GWL_STYLE));
    EXPECT_FALSE(style & WS_THICKFRAME) << "a sizing border";
    EXPECT_TRUE(style & WS_SYSMENU) << "no system menu";
    EXPECT_TRUE(style & WS_MINIMIZEBOX) << "no minimize box";
    EXPECT_FALSE(style & WS_MAXIMIZEBOX) << "a maximize box";
    EXPECT_EQ(WindowText(form_), "Mirrowen");

    ASSERT_TRUE(Locate());
    // The window can be shown before the first tick: compare the texts once the poll has run.
    ASSERT_TRUE(WaitUntil([&] { return WindowText(components_["Label6"]) == "+"; }))
        << "no poll tick reached the panel";
    ControlReader fonts(form_);
    ASSERT_TRUE(fonts.Ready()) << "the control probe did not hook in";
    std::map<HWND, std::size_t> childrenOf;
    for (const Row& row : kLayout) {
      ExpectComponent(row, components_[row.name], fonts);
      ++childrenOf[row.parent ? components_[row.parent] : form_];
    }
    // Nothing beyond the table: no stray or doubled controls.
    for (const auto& [parent, count] : childrenOf) EXPECT_EQ(DirectChildren(parent).size(), count);
  }

  // A screen point at client coordinates of window.
  static POINT OnScreen(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    return point;
  }

  int dpi_ = 96;
  std::optional<LogPixelsGuard> dpiSetting_;
  std::map<std::string, HWND> components_;
};

class MainLayoutAtDpi : public MainLayout, public ::testing::WithParamInterface<int> {};

TEST_P(MainLayoutAtDpi, ShownWindowMatchesTheDesignScaledToTheDpi) {
  ASSERT_TRUE(StartShown(GetParam()));
  ExpectLayout();
}

// What reaches the screen: the face colour around the groups, and ink in the glyph label whether
// the symbol font or the program's own drawing shows it.
TEST_P(MainLayoutAtDpi, WindowFaceAndGlyphReachTheScreen) {
  ASSERT_TRUE(StartShown(GetParam()));
  ASSERT_TRUE(Locate());
  HWND glyph = components_["Label6"];
  RECT glyphArea{};
  GetWindowRect(glyph, &glyphArea);
  const POINT margin = OnScreen(form_, Scaled(4), Scaled(4));
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  ScreenShot shot;
  EXPECT_TRUE(WaitUntil([&] {
    shot = ScreenShot::Take();
    return shot.At(margin.x, margin.y) == face && shot.DarkPixels(glyphArea) >= Scaled(20);
  })) << "margin colour " << std::hex << shot.At(margin.x, margin.y) << " (face " << face << "), "
      << std::dec << shot.DarkPixels(glyphArea) << " dark pixels in the glyph";
}

INSTANTIATE_TEST_SUITE_P(Dpi, MainLayoutAtDpi, ::testing::Values(96, 144),
                         [](const ::testing::TestParamInfo<int>& dpi) { return std::to_string(dpi.param); });

// An input method would take the key fields' keys (as VK_PROCESSKEY, which names nothing): they
// alone have no input context, and the rest of the window keeps its own.
TEST_F(MainLayout, OnlyTheKeyFieldsHaveNoInputContext) {
  ASSERT_TRUE(StartShown(96));
  ASSERT_TRUE(Locate());
  ControlReader probe(form_);
  ASSERT_TRUE(probe.Ready()) << "the control probe did not hook in";
  EXPECT_EQ(probe.HasInputContext(form_), std::optional<bool>(true)) << "the window";
  for (const Row& row : kLayout)
    EXPECT_EQ(probe.HasInputContext(components_[row.name]), std::optional<bool>(row.kind != Kind::Edit)) << row.name;
}

TEST_F(MainLayout, TabVisitsEveryControlRowByRowIntoTheVolumeGroupAndWraps) {
  ASSERT_TRUE(StartShown(96));
  ASSERT_TRUE(Locate());
  ASSERT_TRUE(WaitUntil([&] { return FocusOf(form_) == components_["Button1"]; }))
      << "the first control has no focus";
  for (std::size_t i = 1; i < std::size(kTabOrder); ++i) {
    SendChord({VK_TAB});
    HWND expected = components_[kTabOrder[i]];
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(form_) == expected; }))
        << "Tab from " << kTabOrder[i - 1] << " should reach " << kTabOrder[i];
  }
}

}  // namespace
}  // namespace e2e
