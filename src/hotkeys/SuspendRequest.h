#pragma once
// How mirrowenctl asks the running Mirrowen to suspend or resume its hot keys: a registered window
// message to Mirrowen's main window, wParam the request; the answer tells the state after it.
// Platform-free.
#include <cstdint>
#include <optional>

#include "hotkeys/HotKeySuspension.h"

namespace mirrowen {

inline constexpr const char* kSuspendMessageName = "Mirrowen.HotKeySuspension";
// The class of the main window that answers it. Other programs' windows may have the same class
// (a form framework's default): only ours answers with the mark.
inline constexpr const char* kMainWindowClass = "TForm1";

enum class SuspendRequest : std::uint32_t { Status = 0, Suspend = 1, Resume = 2, Toggle = 3 };

// The answer's bits. A window that does not know the message answers 0, which lacks the mark.
inline constexpr std::uint32_t kSuspendAnswerMark = 0x4D00;
inline constexpr std::uint32_t kSuspendAnswerMarkMask = 0xFF00;
inline constexpr std::uint32_t kSuspendAnswerSuspended = 0x1;
inline constexpr std::uint32_t kSuspendAnswerByFullScreen = 0x2;
inline constexpr std::uint32_t kSuspendAnswerFullScreenOption = 0x4;

// Carries the request out; false for a request that is none of the four (nothing changes). changed
// tells whether Suspended() changed.
inline bool ApplySuspendRequest(HotKeySuspension& suspension, std::uint32_t request, bool& changed) {
  changed = false;
  switch (static_cast<SuspendRequest>(request)) {
    case SuspendRequest::Status: return true;
    case SuspendRequest::Suspend: changed = suspension.Suspend(); return true;
    case SuspendRequest::Resume: changed = suspension.Resume(); return true;
    case SuspendRequest::Toggle: changed = suspension.Toggle(); return true;
  }
  return false;
}

inline std::uint32_t SuspendAnswer(const HotKeySuspension& suspension) {
  return kSuspendAnswerMark | (suspension.Suspended() ? kSuspendAnswerSuspended : 0) |
         (suspension.ByFullScreen() ? kSuspendAnswerByFullScreen : 0) |
         (suspension.FullScreenOption() ? kSuspendAnswerFullScreenOption : 0);
}

}  // namespace mirrowen
