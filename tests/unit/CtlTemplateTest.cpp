/*
 * Checks the format text in its two steps: ParseTemplate turns it into a Template or fills the
 * error, and RenderTemplate puts the values in. The parsed form also carries the set of keys it
 * names, which is tested without rendering.
 */
#include "ctl/Template.h"

#include <gtest/gtest.h>

namespace mirrowen::ctl {
namespace {

TEST(CtlTemplate, ReplacesKeysFallbacksAndEscapes) {
  MetaValues values;
  values[static_cast<std::size_t>(MetaKey::Title)] = "Intro";
  values[static_cast<std::size_t>(MetaKey::Position)] = "3:07";
  // Set but empty, while Length is never set: both take the fallback after "|".
  values[static_cast<std::size_t>(MetaKey::Player)] = "";
  struct Case {
    const char* format;
    const char* text;
  };
  // Backslash-n becomes a line break and a doubled backslash a single one; before another
  // character, or at the end, a backslash stays as written.
  const Case cases[] = {
      {"", ""},
      {"{{title}}", "Intro"},
      {"Now: {{title}} ({{position}})", "Now: Intro (3:07)"},
      {"{{length}}", ""},
      {"{{length|live}}", "live"},
      {"{{title|none}}", "Intro"},
      {"{{player|?}}", "?"},
      {"a\\nb", "a\nb"},
      {"a\\\\nb", "a\\nb"},
      {"C:\\music\\x", "C:\\music\\x"},
      {"end\\", "end\\"},
      {"{{length|-\\n-}}", "-\n-"},
      {"{ {title} }", "{ {title} }"},
      {"}}{{title}}}", "}}Intro}"},
      {"{{title}}{{title}}", "IntroIntro"},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<Template> format = ParseTemplate(c.format, error);
    // Stops here on failure, as the next line dereferences the result.
    ASSERT_TRUE(format) << c.format << ": " << error;
    EXPECT_EQ(RenderTemplate(*format, values), c.text) << c.format;
  }
}

TEST(CtlTemplate, KnowsWhichKeysItUses) {
  std::string error;
  EXPECT_EQ(ParseTemplate("x", error)->keys, KeySet{0});
  // A repeated key sets its bit once, and a fallback doesn't keep its key out of the set.
  EXPECT_EQ(ParseTemplate("{{track}}/{{tracks|0}} {{track}}", error)->keys,
            KeyBit(MetaKey::Track) | KeyBit(MetaKey::Tracks));
}

TEST(CtlTemplate, RefusesUnknownKeysAndUnclosedBraces) {
  struct Case {
    const char* format;
    const char* error;
  };
  // Keys match exactly, including case and spaces. An unclosed brace error quotes from its opening
  // braces to the end, so an earlier complete key isn't in it.
  const Case cases[] = {
      {"{{}}", "unknown key '' in the format"},
      {"{{Title}}", "unknown key 'Title' in the format"},
      {"{{title }}", "unknown key 'title ' in the format"},
      {"{{title}} {{", "unclosed '{{' in the format: '{{'"},
      {"{{title|x}", "unclosed '{{' in the format: '{{title|x}'"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseTemplate(c.format, error)) << c.format;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace mirrowen::ctl
