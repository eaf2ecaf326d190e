#include "player/Win32PlayerLink.h"

#include <windows.h>

#include "player/PlayerProtocol.h"
#include "win32/Foreground.h"

namespace mirrowen {

namespace {

constexpr std::size_t kMaxTextBuffer = std::size_t{1} << 20;

HWND ToHandle(PlayerWindow window) { return reinterpret_cast<HWND>(window); }

}  // namespace

PlayerWindow Win32PlayerLink::FindPlayer() {
  return reinterpret_cast<PlayerWindow>(FindWindowA(kPlayerWindowClass, nullptr));
}

// Class names compare without case, as FindWindowA matches them.
bool Win32PlayerLink::IsPlayer(PlayerWindow window) {
  if (window == 0) return false;
  char className[32] = {};
  if (GetClassNameA(ToHandle(window), className, sizeof className) == 0) return false;
  return lstrcmpiA(className, kPlayerWindowClass) == 0;
}

std::optional<std::int32_t> Win32PlayerLink::Query(PlayerWindow window, std::int32_t argument, std::int32_t queryId) {
  DWORD_PTR result = 0;
  SetLastError(0);
  const LRESULT sent = SendMessageTimeoutA(ToHandle(window), kPlayerQueryMessage, static_cast<WPARAM>(argument),
                                           static_cast<LPARAM>(queryId), SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                           kQueryTimeoutMs, &result);
  if (sent == 0) {
    if (NoAnswer(GetLastError())) return std::nullopt;
    return 0;
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(result));
}

// A player that works takes a message within a moment, even while it loads a file; one whose
// thread has not looked at its queue for a second is stuck (its window no longer paints). One
// second is long enough for the first and keeps a press in front of the second from holding up
// the tray icon, the hot keys and the window for longer than that. Without SMTO_BLOCK the wait
// still answers what other programs send us, a later start's hand-over among them.
bool Win32PlayerLink::Command(PlayerWindow window, std::uint32_t command) {
  DWORD_PTR ignored = 0;
  SetLastError(0);
  if (SendMessageTimeoutA(ToHandle(window), kPlayerCommandMessage, static_cast<WPARAM>(command), 0, SMTO_ABORTIFHUNG,
                          kCommandTimeoutMs, &ignored) != 0) {
    return true;
  }
  return !NoAnswer(GetLastError());
}

// User Interface Privilege Isolation fails a send to a window of a higher integrity level with
// ERROR_ACCESS_DENIED, at once; FindWindow and the window's text are not blocked.
bool Win32PlayerLink::NoAnswer(std::uint32_t lastError) {
  const bool noAnswer = SendGotNoAnswer(lastError);
  if (noAnswer) refused_ = SendWasRefused(lastError);
  return noAnswer;
}

// A notify send returns at once and arrives once, in line with the commands sent before and
// after it: the player takes them as they came, those after it inside its dialog's loop. A
// posted message would be taken after sends that came later. A player that runs elevated above
// us refuses it, and that counts as no answer.
bool Win32PlayerLink::CommandWithoutWaiting(PlayerWindow window, std::uint32_t command) {
  return SendNotifyMessageA(ToHandle(window), kPlayerCommandMessage, static_cast<WPARAM>(command), 0) != 0;
}

std::uint32_t Win32PlayerLink::ProcessOf(PlayerWindow window) {
  DWORD process = 0;
  if (!GetWindowThreadProcessId(ToHandle(window), &process)) return 0;
  return process;
}

void Win32PlayerLink::AllowForeground(std::uint32_t process) { win32::AllowSetForegroundFor(process); }

// The title is read as the system holds it, in UTF-16: through the ANSI code page a title in
// another script would arrive as question marks.
std::int32_t Win32PlayerLink::TextLength(PlayerWindow window) { return GetWindowTextLengthW(ToHandle(window)); }

std::u16string Win32PlayerLink::ReadText(PlayerWindow window, std::size_t bufferSize) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  if (bufferSize == 0) return {};
  // A title is never this long; the cap keeps a misbehaving window from costing memory.
  if (bufferSize > kMaxTextBuffer) bufferSize = kMaxTextBuffer;
  std::u16string text(bufferSize, u'\0');
  const int copied =
      GetWindowTextW(ToHandle(window), reinterpret_cast<wchar_t*>(text.data()), static_cast<int>(bufferSize));
  text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return text;
}

}  // namespace mirrowen
