#pragma once
// Case-insensitive comparison for texts that are ASCII by nature (registry words, file names the
// user types to pick a player): letters A to Z only, every other byte as it is.
#include <cstddef>
#include <string_view>

namespace mirrowen {

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool AsciiEqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace mirrowen
