// What the status panel and an action row draw at 96, 120, 144 and 192 DPI, read from the screen:
// every label's ink whole inside its own rectangle and clear of every other's, each caption a
// hot-key box shows ("Suspended" the longest) whole inside the box, the clock growing
// with the DPI with its digits' spacing kept, and at 96 DPI the very pixels of the reference
// drawing. A title too long for its label ends in an ellipsis, while the label keeps it whole.
#include <windows.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "support/LogPixels.h"
#include "support/MirrowenFixture.h"
#include "support/ScreenShot.h"

namespace e2e {
namespace {

constexpr char kTitle[] = "Harbour Lights";
constexpr char kLongTitle[] =
    "Harbour Lights at Noon, the Long Version Recorded Live at the Old Copper Kettle in the Rain";

// The edges that a cut text would reach.
enum Edge : unsigned { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8, kAll = 15 };

// A drawn element, found by its top-left corner in the window's client area at 96 DPI.
struct Element {
  const char* name;
  const char* className;
  int left, top;
  int frame;  // how far in from its edges its text must stay: a button's frame
  // The edges its ink must stay off. A label whose width follows its text may end at its edge;
  // a check box's box starts at its left edge.
  unsigned edges;
};

// The status group's labels and the Open File(s) row, the widest button text.
constexpr Element kElements[] = {
    {"glyph", "STATIC", 16, 24, 0, 0},          {"time", "STATIC", 40, 24, 0, 0},
    {"title", "STATIC", 104, 28, 0, kRight},    {"stream", "STATIC", 24, 48, 0, 0},
    {"track", "STATIC", 168, 48, 0, 0},         {"playlist", "STATIC", 208, 48, 0, 0},
    {"button", "BUTTON", 16, 232, 2, kAll},     {"check box", "BUTTON", 231, 240, 0, kTop | kRight | kBottom},
};
constexpr int kTimeElement = 1;
constexpr int kTitleElement = 2;
constexpr int kBoxElement = 7;

// Every caption a hot-key box shows.
constexpr const char* kBoxCaptions[] = {"Disabled", "Active", "Suspended", "Error"};

constexpr int kDpis[] = {96, 120, 144, 192};

// The ink's bounding box in screen coordinates.
struct Ink {
  RECT box{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
  bool Any() const { return box.left <= box.right; }
  long Height() const { return box.bottom - box.top + 1; }
};

int Brightness(COLORREF colour) { return GetRValue(colour) + GetGValue(colour) + GetBValue(colour); }

// Darker than halfway from the background to black: a smoothed edge's lighter fringe is left out,
// so a size reads the same whether or not the face is drawn smoothed.
bool IsInk(const ScreenShot& shot, int x, int y, COLORREF background) {
  const COLORREF colour = shot.At(x, y);
  return colour != CLR_INVALID && Brightness(colour) * 2 < Brightness(background);
}

Ink InkIn(const ScreenShot& shot, const RECT& area, COLORREF background) {
  Ink ink;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (IsInk(shot, x, y, background)) {
        ink.box.left = std::min<LONG>(ink.box.left, x);
        ink.box.top = std::min<LONG>(ink.box.top, y);
        ink.box.right = std::max<LONG>(ink.box.right, x);
        ink.box.bottom = std::max<LONG>(ink.box.bottom, y);
      }
  return ink;
}

// Runs of columns with ink, left to right, as [first, last] pairs.
std::vector<std::pair<int, int>> InkColumns(const ScreenShot& shot, const RECT& area, COLORREF background) {
  std::vector<std::pair<int, int>> runs;
  for (int x = area.left; x < area.right; ++x) {
    bool inked = false;
    for (int y = area.top; y < area.bottom && !inked; ++y) inked = IsInk(shot, x, y, background);
    if (!inked) continue;
    if (!runs.empty() && runs.back().second == x - 1)
      runs.back().second = x;
    else
      runs.push_back({x, x});
  }
  return runs;
}

bool Touch(const RECT& a, const RECT& b) {
  // Inclusive boxes, one pixel apart at least.
  return a.left <= b.right + 1 && b.left <= a.right + 1 && a.top <= b.bottom + 1 && b.top <= a.bottom + 1;
}

std::string ReferencePath(const char* name) {
  std::string path = std::string(MIRROWEN_E2E_REFERENCE_DIR) + "/" + name;
  if (path[0] == '/') {
    for (char& c : path)
      if (c == '/') c = '\\';
    path = "Z:" + path;
  }
  return path;
}

// A 24-bit bitmap file of a screen rectangle's pixels, 0xRRGGBB row by row from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  bool operator==(const Picture&) const = default;
};

Picture PictureOf(const ScreenShot& shot, const RECT& area) {
  return {static_cast<int>(area.right - area.left), static_cast<int>(area.bottom - area.top), shot.Crop(area)};
}

bool WritePicture(const std::string& path, const Picture& picture) {
  const int stride = (picture.width * 3 + 3) & ~3;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = picture.width;
  info.biHeight = picture.height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biSizeImage = static_cast<DWORD>(stride * picture.height);
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + info.biSizeImage;
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  std::fwrite(&file, sizeof file, 1, out);
  std::fwrite(&info, sizeof info, 1, out);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(stride));
  for (int y = picture.height - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t pixel = picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
      row[static_cast<std::size_t>(x * 3)] = static_cast<std::uint8_t>(pixel);
      row[static_cast<std::size_t>(x * 3 + 1)] = static_cast<std::uint8_t>(pixel >> 8);
      row[static_cast<std::size_t>(x * 3 + 2)] = static_cast<std::uint8_t>(pixel >> 16);
    }
    std::fwrite(row.data(), 1, row.size(), out);
  }
  return std::fclose(out) == 0;
}

std::optional<Picture> ReadPicture(const std::string& path) {
  FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return std::nullopt;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  Picture picture;
  bool ok = std::fread(&file, sizeof file, 1, in) == 1 && std::fread(&info, sizeof info, 1, in) == 1 &&
            file.bfType == 0x4D42 && info.biBitCount == 24 && info.biWidth > 0 && info.biHeight > 0;
  if (ok) {
    picture.width = info.biWidth;
    picture.height = info.biHeight;
    picture.pixels.resize(static_cast<std::size_t>(picture.width * picture.height));
    const int stride = (picture.width * 3 + 3) & ~3;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(stride));
    std::fseek(in, static_cast<long>(file.bfOffBits), SEEK_SET);
    for (int y = picture.height - 1; ok && y >= 0; --y) {
      ok = std::fread(row.data(), 1, row.size(), in) == row.size();
      for (int x = 0; ok && x < picture.width; ++x)
        picture.pixels[static_cast<std::size_t>(y * picture.width + x)] =
            static_cast<std::uint32_t>(row[static_cast<std::size_t>(x * 3)]) |
            static_cast<std::uint32_t>(row[static_cast<std::size_t>(x * 3 + 1)]) << 8 |
            static_cast<std::uint32_t>(row[static_cast<std::size_t>(x * 3 + 2)]) << 16;
    }
  }
  std::fclose(in);
  if (!ok) return std::nullopt;
  return picture;
}

// How the clock drew: the height of its 4 and the gaps between its characters ("00:04").
struct Clock {
  long height = 0;
  std::vector<int> gaps;
};

class PanelDrawing : public MirrowenTest {
 protected:
  void SetUp() override {
    MeasureInRealPixels();
    MirrowenTest::SetUp();
  }

  void TearDown() override {
    MirrowenTest::TearDown();
    dpiSetting_.reset();
  }

  int Scaled(int value) const { return MulDiv(value, dpi_, 96); }

  // The player playing, its clock held at 00:04, on a title, Mirrowen started at the DPI and shown.
  ::testing::AssertionResult StartAt(int dpi, const std::string& title) {
    if (player_.Started()) {
      MirrowenTest::TearDown();
    }
    dpi_ = dpi;
    dpiSetting_.reset();
    dpiSetting_.emplace(static_cast<DWORD>(dpi));
    if (!dpiSetting_->Set()) return ::testing::AssertionFailure() << "cannot set LogPixels";
    if (auto started = StartPlayer("--playing --fixed-clock --position=4000"); !started) return started;
    if (!script_->SetText("1. " + title + " - Winamp")) return ::testing::AssertionFailure() << "player refused";
    if (auto started = StartMirrowen(); !started) return started;
    if (auto shown = ShowFromTray(); !shown) return shown;
    for (const Element& element : kElements) {
      HWND window = nullptr;
      if (!WaitUntil([&] { return (window = ChildAt(form_, element.className, Scaled(element.left),
                                                   Scaled(element.top))) != nullptr; }))
        return ::testing::AssertionFailure() << "no " << element.name << " at " << Scaled(element.left) << ","
                                             << Scaled(element.top);
      windows_.push_back(window);
    }
    if (!WaitUntil([&] {
          return WindowText(windows_[kTimeElement]).find("00:04") != std::string::npos &&
                 WideWindowText(windows_[kTitleElement]) == L" " + Wide(title);
        }))
      return ::testing::AssertionFailure() << "the panel shows \"" << WindowText(windows_[kTimeElement]) << "\", \""
                                           << WindowText(windows_[kTitleElement]) << "\"";
    return ::testing::AssertionSuccess();
  }

  static std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

  // A screen shot once every element has painted what it holds.
  ScreenShot Painted() {
    RedrawWindow(form_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(form_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
    Sleep(200);
    return ScreenShot::Take();
  }

  static RECT ScreenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
  }

  // Where an element's text must stay: inside its frame.
  RECT TextArea(const Element& element, HWND window) const {
    RECT rect = ScreenRect(window);
    if (element.frame > 0) InflateRect(&rect, -Scaled(element.frame), -Scaled(element.frame));
    return rect;
  }

  static COLORREF Background(const ScreenShot& shot, const RECT& area) {
    // A framed element's face, just inside the frame at mid-height; a label's is the window's.
    return shot.At(area.left, (area.top + area.bottom) / 2);
  }

  // Checks every element at the DPI; the clock's measures go to *clock.
  void ExpectWholeAndApart(const ScreenShot& shot, Clock* clock) {
    std::vector<Ink> inks;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (std::size_t i = 0; i < std::size(kElements); ++i) {
      const Element& element = kElements[i];
      SCOPED_TRACE(element.name);
      const RECT area = TextArea(element, windows_[i]);
      const COLORREF background = element.frame > 0 ? Background(shot, area) : face;
      const Ink ink = InkIn(shot, area, background);
      inks.push_back(ink);
      ASSERT_TRUE(ink.Any()) << "nothing drawn";
      // A text cut at an edge leaves ink on the edge itself.
      if (element.edges & kLeft) {
        EXPECT_GT(ink.box.left, area.left) << "ink on the left edge";
      }
      if (element.edges & kTop) {
        EXPECT_GT(ink.box.top, area.top) << "ink on the top edge";
      }
      if (element.edges & kRight) {
        EXPECT_LT(ink.box.right, area.right - 1) << "ink on the right edge";
      }
      if (element.edges & kBottom) {
        EXPECT_LT(ink.box.bottom, area.bottom - 1) << "ink on the bottom edge";
      }
    }
    for (std::size_t i = 0; i < inks.size(); ++i)
      for (std::size_t j = i + 1; j < inks.size(); ++j)
        EXPECT_FALSE(Touch(inks[i].box, inks[j].box)) << kElements[i].name << " touches " << kElements[j].name;

    RECT clockInk = inks[kTimeElement].box;
    clockInk.right += 1;
    clockInk.bottom += 1;
    const auto runs = InkColumns(shot, clockInk, face);
    ASSERT_EQ(runs.size(), 5u) << "\"00:04\" should draw as five separate characters";
    for (std::size_t i = 1; i < runs.size(); ++i) clock->gaps.push_back(runs[i].first - runs[i - 1].second - 1);
    // The 4, flat at its top and foot: a round digit overshoots by a pixel at some sizes only.
    clock->height = InkIn(shot, {runs.back().first, clockInk.top, runs.back().second + 1, clockInk.bottom}, face).Height();
  }

  // The check box's caption's ink, drawn with the caption given.
  Ink BoxInk(const char* caption) {
    HWND box = windows_[kBoxElement];
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(caption), SMTO_ABORTIFHUNG, 2000, &ignored);
    const ScreenShot shot = Painted();
    return InkIn(shot, ScreenRect(box), GetSysColor(COLOR_BTNFACE));
  }

  // Each caption whole in the box: off its edges, and reaching further right than the caption
  // without its last letter, which is what a box cut before that letter would show.
  void ExpectEveryBoxCaptionWhole() {
    const RECT area = ScreenRect(windows_[kBoxElement]);
    for (const char* caption : kBoxCaptions) {
      SCOPED_TRACE(caption);
      const std::string shorter(caption, std::strlen(caption) - 1);
      const Ink cut = BoxInk(shorter.c_str());
      const Ink whole = BoxInk(caption);
      ASSERT_TRUE(whole.Any()) << "nothing drawn";
      EXPECT_GT(whole.box.top, area.top) << "ink on the top edge";
      EXPECT_LT(whole.box.right, area.right - 1) << "ink on the right edge";
      EXPECT_LT(whole.box.bottom, area.bottom - 1) << "ink on the bottom edge";
      EXPECT_GT(whole.box.right, cut.box.right) << "the last letter is not drawn";
    }
    BoxInk("Disabled");
  }

  // The status group and the Open File(s) row.
  std::vector<Picture> Pictures(const ScreenShot& shot) const {
    const RECT group = ScreenRect(GetParent(windows_[0]));
    RECT row = ScreenRect(windows_[6]);
    row.right = ScreenRect(windows_[7]).right;
    return {PictureOf(shot, group), PictureOf(shot, row)};
  }

  int dpi_ = 96;
  std::optional<LogPixelsGuard> dpiSetting_;
  std::vector<HWND> windows_;
};

// The clock's height and spacing are held to the first scaled drawing's, not to the 96-DPI one: a
// bitmap face may draw a smaller size than the design asks where it lacks that size (Wine's has no
// 14-point "MS Sans Serif"), while every DPI above 96 draws the design's size.
TEST_F(PanelDrawing, EveryTextWholeAndApartAndTheClockScaledAtEachDpi) {
  std::optional<Clock> first;  // at the first DPI past 96
  int firstDpi = 0;
  for (int dpi : kDpis) {
    SCOPED_TRACE("at " + std::to_string(dpi) + " DPI");
    windows_.clear();
    ASSERT_TRUE(StartAt(dpi, kTitle));
    const ScreenShot shot = Painted();
    Clock clock;
    ExpectWholeAndApart(shot, &clock);
    ASSERT_FALSE(HasFatalFailure());
    ExpectEveryBoxCaptionWhole();

    if (dpi == 96) {
      // MIRROWEN_WRITE_REFERENCE=1 writes the reference from the build under test instead.
      const char* names[] = {"panel-96.bmp", "row-96.bmp"};
      const std::vector<Picture> pictures = Pictures(shot);
      for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (std::getenv("MIRROWEN_WRITE_REFERENCE")) {
          EXPECT_TRUE(WritePicture(ReferencePath(names[i]), pictures[i])) << names[i];
          continue;
        }
        const std::optional<Picture> reference = ReadPicture(ReferencePath(names[i]));
        ASSERT_TRUE(reference.has_value()) << "cannot read " << ReferencePath(names[i]);
        EXPECT_TRUE(pictures[i] == *reference) << names[i] << " differs from the 96-DPI reference";
      }
      continue;
    }
    if (!first) {
      first = clock;
      firstDpi = dpi;
      continue;
    }
    const double scale = static_cast<double>(dpi) / firstDpi;
    EXPECT_LE(std::fabs(clock.height - first->height * scale), 1.0)
        << "clock " << clock.height << " px high, " << first->height << " at " << firstDpi << " DPI";
    ASSERT_EQ(clock.gaps.size(), first->gaps.size());
    for (std::size_t i = 0; i < clock.gaps.size(); ++i)
      EXPECT_LE(clock.gaps[i], first->gaps[i] * scale + 1) << "gap " << i << " spread from " << first->gaps[i];
  }
}

// The ellipsis is three dots: the last three runs of ink are small and level.
TEST_F(PanelDrawing, ALongTitleEndsInAnEllipsisAndStaysWholeInTheLabel) {
  for (int dpi : {96, 144}) {
    SCOPED_TRACE("at " + std::to_string(dpi) + " DPI");
    windows_.clear();
    ASSERT_TRUE(StartAt(dpi, kLongTitle));
    EXPECT_EQ(WideWindowText(windows_[kTitleElement]), L" " + Wide(kLongTitle)) << "the label lost part of the title";
    const ScreenShot shot = Painted();
    const RECT label = ScreenRect(windows_[kTitleElement]);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const auto runs = InkColumns(shot, label, face);
    ASSERT_GE(runs.size(), 4u);
    EXPECT_LT(runs.back().second, label.right - 1) << "ink up to the label's right edge";
    std::vector<Ink> dots;
    for (std::size_t i = runs.size() - 3; i < runs.size(); ++i)
      dots.push_back(InkIn(shot, {runs[i].first, label.top, runs[i].second + 1, label.bottom}, face));
    for (const Ink& dot : dots) {
      EXPECT_LE(dot.box.right - dot.box.left + 1, Scaled(4)) << "not a dot";
      EXPECT_LE(dot.Height(), Scaled(4)) << "not a dot";
      EXPECT_EQ(dot.box.bottom, dots.front().box.bottom) << "the dots are not level";
    }
  }
}

}  // namespace
}  // namespace e2e
