#pragma once
// The player's scrolling window text taken back to the caption it rotates. Platform-free.
#include <string_view>

namespace mirrowen {

// The separator the player puts between two copies of its caption while it scrolls.
inline constexpr std::u16string_view kScrollSeparator = u" *** ";

// For a text of one of the two scroll forms of a caption C, C: "C from p on, ' *** ', C" with
// 0 <= p < len(C), and "' *** ' from k on, C, ' *** '" with k = 0, 1, 2. Any other text comes back
// whole, so a title that merely holds " *** " is left alone. Where a text fits more than one
// caption, the longest. The result is a view into the text.
std::u16string_view UnscrolledCaption(std::u16string_view text);

}  // namespace mirrowen
