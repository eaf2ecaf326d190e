#pragma once
// The --format template: {{key}} is the key's value, {{key|text}} gives text where the value is
// empty, \n is a line break, \\ a backslash; any other character is itself. Platform-free.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ctl/Metadata.h"

namespace mirrowen::ctl {

struct TemplatePart {
  std::string text;                // literal text; for a key, its fallback
  std::optional<MetaKey> key;      // set for {{key}} and {{key|text}}
};

struct Template {
  std::vector<TemplatePart> parts;
  KeySet keys = 0;  // the keys the template uses
};

// The template, or nullopt with error set to a message naming what is wrong: an unknown key or
// an unclosed "{{".
std::optional<Template> ParseTemplate(std::string_view text, std::string& error);

std::string RenderTemplate(const Template& format, const MetaValues& values);

}  // namespace mirrowen::ctl
