// Titles in other scripts as they are drawn: every character has a glyph in the title label's
// font or a face the system links to it, and two titles of one script draw different pixels
// (a font without the script draws each character as the same default glyph).
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/ControlReader.h"
#include "support/MirrowenFixture.h"
#include "support/ScreenShot.h"

namespace e2e {
namespace {

struct ScriptCase {
  const char* name;
  // Two titles of the same length; the player's number and suffix are cut off before showing.
  std::wstring first;
  std::wstring second;
};

void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

// Spaces at the same places: a font without the script would draw both titles the same.
const ScriptCase kScripts[] = {
    {"Cyrillic", L"\u041F\u0435\u0441\u043D\u044F \u043E \u043C\u043E\u0440\u0435",
     L"\u0412\u0435\u0442\u0435\u0440 \u0432 \u043F\u043E\u043B\u0435"},
    {"Greek", L"\u039C\u03BF\u03C5\u03C3\u03B9\u03BA\u03AE", L"\u0398\u03AC\u03BB\u03B1\u03C3\u03C3\u03B1"},
    {"Japanese", L"\u65E5\u672C\u306E\u6B4C", L"\u6771\u4EAC\u306E\u591C"},
};

class TitleDrawingTest : public MirrowenTest, public ::testing::WithParamInterface<ScriptCase> {
 protected:
  // Sets the player's title and waits until the label holds what the title rule makes of it.
  ::testing::AssertionResult ShowTitle(const std::wstring& title) {
    if (!script_->SetWideText(L"3. " + title + L" - Winamp")) return ::testing::AssertionFailure() << "player refused";
    const std::wstring shown = L" " + title;
    if (!WaitUntil([&] { return WideWindowText(panel_->Title()) == shown; }, 3000))
      return ::testing::AssertionFailure() << "the title label does not hold the title";
    return ::testing::AssertionSuccess();
  }

  // The label's pixels once it has painted the text it holds.
  std::vector<std::uint32_t> LabelPixels() {
    HWND label = panel_->Title();
    RedrawWindow(label, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(label, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
    RECT area{};
    GetWindowRect(label, &area);
    return ScreenShot::Take().Crop(area);
  }
};

TEST_P(TitleDrawingTest, EveryCharacterHasAGlyphInTheLabelsFont) {
  ASSERT_TRUE(StartBoth());
  ControlReader reader(form_);
  ASSERT_TRUE(reader.Ready());
  for (const std::wstring& title : {GetParam().first, GetParam().second}) {
    ASSERT_TRUE(ShowTitle(title));
    const std::optional<int> undrawable = reader.UndrawableIn(panel_->Title(), title);
    ASSERT_TRUE(undrawable.has_value()) << "the label's font could not be read";
    EXPECT_EQ(*undrawable, 0) << "characters drawn as the default glyph";
  }
}

TEST_P(TitleDrawingTest, TwoTitlesOfTheSameLengthDrawDifferentPixels) {
  ASSERT_TRUE(StartBoth());
  ASSERT_TRUE(ShowFromTray());
  ASSERT_TRUE(ShowTitle(GetParam().first));
  const std::vector<std::uint32_t> first = LabelPixels();
  ASSERT_TRUE(ShowTitle(GetParam().second));
  const std::vector<std::uint32_t> second = LabelPixels();
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(first.size(), second.size());
  EXPECT_NE(first, second) << "both titles draw the same pixels";
  // And neither is blank: the background colour alone would also be "the same" for any text.
  const auto inked = [](const std::vector<std::uint32_t>& pixels) {
    for (std::uint32_t pixel : pixels)
      if (pixel != pixels.front()) return true;
    return false;
  };
  EXPECT_TRUE(inked(first));
  EXPECT_TRUE(inked(second));
}

INSTANTIATE_TEST_SUITE_P(Scripts, TitleDrawingTest, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<ScriptCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace e2e
