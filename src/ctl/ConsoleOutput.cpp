/*
 * Decides once, at construction, how to write: GetConsoleMode succeeds only on a console handle.
 * Write then loops, since either call may take just part of the text.
 */
#include "ctl/ConsoleOutput.h"

#include "text/Utf.h"

namespace ctl {

ConsoleOutput::ConsoleOutput(DWORD standardHandle) : handle_(GetStdHandle(standardHandle)) {
  DWORD mode = 0;
  console_ = handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE && GetConsoleMode(handle_, &mode) != 0;
}

bool ConsoleOutput::Write(const std::string& text) {
  if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) return false;
  if (console_) {
    const std::u16string wide = mirrowen::Utf8ToUtf16(text);
    // Older consoles take a limited buffer per call; a pair of surrogates stays in one piece.
    constexpr std::size_t kPiece = 8192;
    for (std::size_t at = 0; at < wide.size();) {
      std::size_t count = wide.size() - at < kPiece ? wide.size() - at : kPiece;
      // A high surrogate at the end of a full piece is left for the next one, so this piece has
      // 8191 units.
      if (count == kPiece && wide[at + count - 1] >= 0xD800 && wide[at + count - 1] <= 0xDBFF) --count;
      DWORD written = 0;
      // Zero units written counts as a failure, or the loop would never move on.
      if (!WriteConsoleW(handle_, wide.data() + at, static_cast<DWORD>(count), &written, nullptr) || written == 0) {
        return false;
      }
      at += written;
    }
    return true;
  }
  for (std::size_t at = 0; at < text.size();) {
    DWORD written = 0;
    if (!WriteFile(handle_, text.data() + at, static_cast<DWORD>(text.size() - at), &written, nullptr) ||
        written == 0) {
      return false;
    }
    at += written;
  }
  return true;
}

}  // namespace ctl
