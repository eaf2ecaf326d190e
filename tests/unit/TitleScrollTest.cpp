#include "status/TitleScroll.h"

#include <gtest/gtest.h>

#include <string>

#include "text/Utf.h"

namespace mirrowen {
namespace {

// The text the player shows at step p of its scroll, made as it makes it.
std::u16string ScrollStep(const std::u16string& caption, std::size_t p) {
  const std::u16string separator(kScrollSeparator);
  if (p < caption.size()) return caption.substr(p) + separator + caption;
  return separator.substr(p - caption.size()) + caption + separator;
}

TEST(UnscrolledCaption, EveryStepOfTheScrollGivesTheCaption) {
  const std::u16string captions[] = {
      u"3. A - B - Winamp",
      u"12. Artist - Title - Winamp",
      u"Mr. Big - To Be With You - Winamp [Paused]",
      u"x",
      u"aa",
      u"4. \U0001F3B5 \u0415\u0436 - Winamp",  // the scroll may split a surrogate pair
      u"Winamp 5.9.2 Build 10042",
      u"1. a *** b - Winamp",  // the separator inside the caption
  };
  for (const std::u16string& caption : captions) {
    for (std::size_t p = 0; p < caption.size() + 3; ++p) {
      const std::u16string text = ScrollStep(caption, p);
      EXPECT_EQ(std::u16string(UnscrolledCaption(text)), caption)
          << Utf16ToUtf8(caption) << " at " << p << ": " << Utf16ToUtf8(text);
    }
  }
}

TEST(UnscrolledCaption, OtherTextsComeBackWhole) {
  const std::u16string texts[] = {
      u"",
      u"3. A - B - Winamp",
      u"3. A *** B - Winamp",
      u" *** ",
      u" ***  *** ",          // no caption between the separators
      u"* *** 3. A - Winamp *** ",  // a head that is no tail of the separator
      u" *** 3. A - Winamp",    // no closing separator
      u"3. A - Winamp *** ",
      u"3. A *** 3. A - Winamp",  // the head no tail of the caption
      u"3. A - Winamp *** 3. A - Winamp2",
      u"3. A - Winamp ** 3. A - Winamp",
      u"3. A - Winamp *** 3. A - Winamp *** 3. A - Winamp x",
  };
  for (const std::u16string& text : texts) {
    EXPECT_EQ(std::u16string(UnscrolledCaption(text)), text) << Utf16ToUtf8(text);
  }
}

// A text that fits two captions gives the longer one; a text of many separators ends in time.
TEST(UnscrolledCaption, AmbiguousAndLongTexts) {
  EXPECT_EQ(std::u16string(UnscrolledCaption(u"a *** a *** a *** a")), u"a *** a *** a");
  std::u16string separators;
  for (int i = 0; i < 200000; ++i) separators += u" ***";
  separators += u" ";
  EXPECT_EQ(UnscrolledCaption(separators).size(), separators.size() - 10);
}

}  // namespace
}  // namespace mirrowen
