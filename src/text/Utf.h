#pragma once
// Window texts as UTF-16, the core's texts as UTF-8. Platform-free.
//
// Both conversions are lossless over any sequence of UTF-16 code units: an unpaired surrogate,
// which a window text may hold, is written as its own three-byte form (as WTF-8 does), so it
// comes back unit for unit. The ASCII bytes never occur inside a multi-byte sequence, so a rule
// that looks for ASCII markers finds them where the UTF-16 text has them.
#include <string>
#include <string_view>

namespace mirrowen {

std::string Utf16ToUtf8(std::u16string_view text);

// The inverse of Utf16ToUtf8. A byte that starts no well-formed sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

// The text as well-formed UTF-8, for what leaves the program: each unpaired surrogate that
// Utf16ToUtf8 kept becomes U+FFFD; every other byte stays.
std::string WellFormedUtf8(std::string_view text);

}  // namespace mirrowen
