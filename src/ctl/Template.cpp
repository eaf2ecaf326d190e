/*
 * Parses a format text once into literal and key parts, which can then be rendered with any set of
 * values. Escapes are resolved while parsing, so a backslash inside a value is never touched. The
 * key set gathered on the way tells the caller what to ask for.
 */
#include "ctl/Template.h"

namespace mirrowen::ctl {
namespace {

// \n and \\ as their characters; a backslash before anything else is kept, so that a Windows
// path in a template reads as written.
std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both characters of a pair are consumed, so two backslashes and an n give a backslash and an
    // n, not a line break.
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
      out += text[i + 1] == 'n' ? '\n' : '\\';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::optional<Template> ParseTemplate(std::string_view text, std::string& error) {
  Template format;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find("{{", at);
    if (open != at) {
      const std::size_t end = open == std::string_view::npos ? text.size() : open;
      format.parts.push_back({Unescape(text.substr(at, end - at)), std::nullopt});
      at = end;
      continue;
    }
    // The first "}}" closes the key, so a fallback cannot contain one.
    const std::size_t close = text.find("}}", open + 2);
    if (close == std::string_view::npos) {
      error = "unclosed '{{' in the format: '" + std::string(text.substr(open)) + "'";
      return std::nullopt;
    }
    const std::string_view inside = text.substr(open + 2, close - open - 2);
    // "{{title|a|b}}" splits at the first bar: key title, fallback "a|b".
    const std::size_t bar = inside.find('|');
    const std::string_view name = inside.substr(0, bar);
    const std::optional<MetaKey> key = FindMetaKey(name);
    if (!key) {
      error = "unknown key '" + std::string(name) + "' in the format";
      return std::nullopt;
    }
    format.parts.push_back(
        {bar == std::string_view::npos ? std::string() : Unescape(inside.substr(bar + 1)), key});
    format.keys |= KeyBit(*key);
    at = close + 2;
  }
  return format;
}

std::string RenderTemplate(const Template& format, const MetaValues& values) {
  std::string out;
  for (const TemplatePart& part : format.parts) {
    if (!part.key) {
      out += part.text;
      continue;
    }
    const std::optional<std::string>& value = values[static_cast<std::size_t>(*part.key)];
    // An empty value counts as missing and gives the fallback.
    out += value && !value->empty() ? *value : part.text;
  }
  return out;
}

}  // namespace mirrowen::ctl
