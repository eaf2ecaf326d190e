/*
 * Sends one request and turns the answer's bits into a printed state and an exit code.
 */
#include "ctl/HotKeysCommand.h"

#include <string>

namespace mirrowen::ctl {

const char* HotKeysStateText(std::uint32_t answer) {
  // The full-screen bit counts only along with the suspended bit.
  if (!(answer & kSuspendAnswerSuspended)) return "Active";
  return answer & kSuspendAnswerByFullScreen ? "Suspended (full screen)" : "Suspended";
}

int RunHotKeys(SuspendRequest request, MirrowenWindow& mirrowen, Host& host) {
  const std::optional<std::uint32_t> answer = mirrowen.Ask(request);
  // An answer without the mark is treated like no answer.
  if (!answer || (*answer & kSuspendAnswerMarkMask) != kSuspendAnswerMark) {
    host.PrintError(kMirrowenNotRunningMessage);
    return kExitNoPlayer;
  }
  host.Print(OutputText(std::string(HotKeysStateText(*answer)) + '\n'));
  return kExitDone;
}

}  // namespace mirrowen::ctl
