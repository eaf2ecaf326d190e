/*
 * Checks the conversions between UTF-16 and UTF-8 and the later step that makes the result
 * well-formed. Tables of named cases fix the expected bytes, and a loop over the 16-bit units
 * checks that nothing is lost on the way out and back. That holds because Utf16ToUtf8 keeps an
 * unpaired surrogate as three bytes of its own; WellFormedUtf8, applied to that output, is what
 * turns it into U+FFFD.
 */
#include "text/Utf.h"

#include <gtest/gtest.h>

namespace mirrowen {
namespace {

TEST(Utf, ConvertsEachFormBothWays) {
  struct Case {
    const char* name;
    std::u16string wide;
    std::string utf8;
  };
  // A lone surrogate is coded like any other three-byte unit: 0xD83C splits into 1101, 100000 and
  // 111100, which gives ED A0 BC. Literals such as "\xBC" "b" are split because a hex escape would
  // otherwise take the b as another digit.
  const Case cases[] = {
      {"empty", u"", ""},
      {"ASCII", u"7. Intro - Winamp", "7. Intro - Winamp"},
      {"two bytes", u"\u00A9\u00E9\u07FF", "\xC2\xA9\xC3\xA9\xDF\xBF"},
      {"three bytes", u"\u0800\u65E5\uFFFF", "\xE0\xA0\x80\xE6\x97\xA5\xEF\xBF\xBF"},
      {"a surrogate pair", u"\U0001F3B5\U0010FFFF", "\xF0\x9F\x8E\xB5\xF4\x8F\xBF\xBF"},
      {"a lone high surrogate", std::u16string{u'a', char16_t(0xD83C), u'b'}, "a\xED\xA0\xBC" "b"},
      {"a lone low surrogate", std::u16string{char16_t(0xDFB5)}, "\xED\xBE\xB5"},
      {"low before high", std::u16string{char16_t(0xDC00), char16_t(0xD800)}, "\xED\xB0\x80\xED\xA0\x80"},
      {"a high surrogate at the end", std::u16string{u'x', char16_t(0xDBFF)}, "x\xED\xAF\xBF"},
      {"a 0 unit", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf16ToUtf8(c.wide), c.utf8);
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.wide);
  }
}

// Every single unit, and every unit after a high surrogate, comes back as it was.
TEST(Utf, EveryUnitRoundTrips) {
  // The counter is wider than a unit: a 16-bit one would wrap after 0xFFFF and the loop would not
  // end.
  for (std::uint32_t unit = 0; unit <= 0xFFFF; ++unit) {
    const std::u16string alone{static_cast<char16_t>(unit)};
    ASSERT_EQ(Utf8ToUtf16(Utf16ToUtf8(alone)), alone) << unit;
    // Units 0xDC00 to 0xDFFF complete a pair with 0xD834 and take the four-byte form; the others
    // leave it alone. The full stop shows that decoding goes on at the right place afterwards.
    const std::u16string afterHigh{char16_t(0xD834), static_cast<char16_t>(unit), u'.'};
    ASSERT_EQ(Utf8ToUtf16(Utf16ToUtf8(afterHigh)), afterHigh) << unit;
  }
}

TEST(Utf, BytesThatStartNoSequenceBecomeReplacements) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string wide;
  };
  // Each rejected byte gives one U+FFFD, not one for the whole attempt: the two bytes E6 97 give
  // two.
  const Case cases[] = {
      {"an ANSI byte", "\xE9t\xE9", u"\uFFFDt\uFFFD"},
      {"a lone continuation", "a\x80" "b", u"a\uFFFDb"},
      {"an overlong two-byte form", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"an overlong three-byte form", "\xE0\x9F\xBF", u"\uFFFD\uFFFD\uFFFD"},
      {"an overlong four-byte form", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"cut short", "\xE6\x97", u"\uFFFD\uFFFD"},
      {"cut short at the end of a pair", "x\xF0\x9F\x8E", u"x\uFFFD\uFFFD\uFFFD"},
      {"0xFF", "\xFF", u"\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.wide);
  }
}

// What leaves the program is well-formed: each unpaired surrogate is U+FFFD, all else kept.
TEST(Utf, WellFormedReplacesOnlyUnpairedSurrogates) {
  // 0xD7FF and 0xE000 are the neighbours of the surrogate range on either side, so they must come
  // through unchanged.
  const std::pair<std::u16string, std::string> cases[] = {
      {u"Intro \u00E9\u65E5\U0001F3B5", "Intro \xC3\xA9\xE6\x97\xA5\xF0\x9F\x8E\xB5"},
      {std::u16string{u'a', char16_t(0xD83C), u'b'}, "a\xEF\xBF\xBD" "b"},
      {std::u16string{char16_t(0xDFB5)}, "\xEF\xBF\xBD"},
      {std::u16string{char16_t(0xDC00), char16_t(0xD800)}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {std::u16string{u'\uD7FF', u'\uE000'}, "\xED\x9F\xBF\xEE\x80\x80"},
  };
  for (const auto& [wide, utf8] : cases) EXPECT_EQ(WellFormedUtf8(Utf16ToUtf8(wide)), utf8);
}

}  // namespace
}  // namespace mirrowen
