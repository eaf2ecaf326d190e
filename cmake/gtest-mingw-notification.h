// GoogleTest's Notification needs std::condition_variable, which MinGW's win32 thread model
// lacks; GTEST_HAS_NOTIFICATION_ lets us supply it, here on a Win32 event.
#pragma once
#include <windows.h>

namespace testing {
namespace internal {
class Notification {
 public:
  Notification() : event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
  ~Notification() { CloseHandle(event_); }
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;
  void Notify() { SetEvent(event_); }
  void WaitForNotification() { WaitForSingleObject(event_, INFINITE); }

 private:
  HANDLE event_;
};
}  // namespace internal
}  // namespace testing
