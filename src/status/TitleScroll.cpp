#include "status/TitleScroll.h"

#include <cstddef>
#include <vector>

namespace mirrowen {
namespace {

constexpr std::size_t kSeparatorLength = kScrollSeparator.size();

// "' *** ' from k on, C, ' *** '": the longest C is the one after the shortest head.
std::u16string_view TailForm(std::u16string_view text) {
  if (text.size() < kSeparatorLength || text.substr(text.size() - kSeparatorLength) != kScrollSeparator) return {};
  for (std::size_t k = 0; k < 3; ++k) {
    const std::u16string_view head = kScrollSeparator.substr(k);
    if (text.size() <= head.size() + kSeparatorLength || text.substr(0, head.size()) != head) continue;
    return text.substr(head.size(), text.size() - head.size() - kSeparatorLength);
  }
  return {};
}

// "C from p on, ' *** ', C": the text's first m units equal its last m (a border of the text),
// with the separator right after them and m at most len(C). The borders come from the prefix
// function, in time linear in the text, since a player may hand over a text of any length.
std::u16string_view RotatedForm(std::u16string_view text) {
  const std::size_t length = text.size();
  if (length < kSeparatorLength + 2) return {};
  std::vector<std::size_t> border(length, 0);
  for (std::size_t i = 1; i < length; ++i) {
    std::size_t k = border[i - 1];
    while (k > 0 && text[i] != text[k]) k = border[k - 1];
    if (text[i] == text[k]) ++k;
    border[i] = k;
  }
  std::u16string_view found;
  for (std::size_t m = border[length - 1]; m > 0; m = border[m - 1]) {
    if (2 * m + kSeparatorLength > length) continue;
    if (text.substr(m, kSeparatorLength) != kScrollSeparator) continue;
    found = text.substr(m + kSeparatorLength);  // shorter borders give longer captions
  }
  return found;
}

}  // namespace

std::u16string_view UnscrolledCaption(std::u16string_view text) {
  const std::u16string_view tail = TailForm(text);
  const std::u16string_view rotated = RotatedForm(text);
  if (tail.empty() && rotated.empty()) return text;
  return tail.size() >= rotated.size() ? tail : rotated;
}

}  // namespace mirrowen
