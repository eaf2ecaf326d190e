// The action rows as a screen reader finds them from its own process: each control's object
// (AccessibleObjectFromWindow) with its name, role, value and description, the events that tell
// of a change (an out-of-context WinEvent hook), and the keyboard path through a row.
#include <windows.h>
#include <oleacc.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HotKeyRows.h"

namespace e2e {
namespace {

// What a screen reader hears of one control.
struct Heard {
  bool found = false;
  HRESULT result = E_FAIL;  // of AccessibleObjectFromWindow
  std::string name;
  long role = 0;
  std::string value;
  std::string description;
  long state = 0;
};

std::string Narrow(BSTR text) {
  std::string narrow;
  for (const wchar_t* c = text; c && *c; ++c) narrow.push_back(*c < 0x80 ? static_cast<char>(*c) : '?');
  SysFreeString(text);
  return narrow;
}

Heard Hear(HWND control) {
  Heard heard;
  IAccessible* object = nullptr;
  heard.result = AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                            reinterpret_cast<void**>(&object));
  if (FAILED(heard.result) || !object) return heard;
  heard.found = true;
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  if (object->get_accName(self, &text) == S_OK) heard.name = Narrow(text);
  text = nullptr;
  if (object->get_accValue(self, &text) == S_OK) heard.value = Narrow(text);
  text = nullptr;
  if (object->get_accDescription(self, &text) == S_OK) heard.description = Narrow(text);
  VARIANT answer{};
  if (object->get_accRole(self, &answer) == S_OK && answer.vt == VT_I4) heard.role = answer.lVal;
  VariantClear(&answer);
  if (object->get_accState(self, &answer) == S_OK && answer.vt == VT_I4) heard.state = answer.lVal;
  VariantClear(&answer);
  object->Release();
  return heard;
}

struct WinEvent {
  DWORD event;
  HWND window;
  LONG object;
  LONG child;
};

// Filled on the listener's thread, read on the test's.
CRITICAL_SECTION eventLock;
std::vector<WinEvent> heardEvents;

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  EnterCriticalSection(&eventLock);
  heardEvents.push_back({event, window, object, child});
  LeaveCriticalSection(&eventLock);
}

// The object events of one process, as a screen reader hooks them: out of context, on a thread
// of its own that takes its messages all the while.
class EventListener {
 public:
  explicit EventListener(DWORD pid) : pid_(pid) {
    InitializeCriticalSection(&eventLock);
    heardEvents.clear();
    ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, &EventListener::Listen, this, 0, &threadId_);
    if (thread_) WaitForSingleObject(ready_, 10000);
  }
  ~EventListener() {
    if (thread_) {
      PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
      WaitForSingleObject(thread_, 10000);
      CloseHandle(thread_);
    }
    CloseHandle(ready_);
    DeleteCriticalSection(&eventLock);
  }
  EventListener(const EventListener&) = delete;
  EventListener& operator=(const EventListener&) = delete;

  bool Hooked() const { return hooked_; }

  // Whether event came for the client object of window within the wait.
  bool Heard(DWORD event, HWND window, DWORD timeoutMs = 3000) {
    return WaitUntil([&] { return Count(event, window) > 0; }, timeoutMs);
  }
  void Clear() {
    EnterCriticalSection(&eventLock);
    heardEvents.clear();
    LeaveCriticalSection(&eventLock);
  }
  int Count(DWORD event, HWND window) const {
    int count = 0;
    EnterCriticalSection(&eventLock);
    for (const WinEvent& e : heardEvents)
      if (e.event == event && e.window == window && e.object == OBJID_CLIENT && e.child == CHILDID_SELF) ++count;
    LeaveCriticalSection(&eventLock);
    return count;
  }

 private:
  static DWORD WINAPI Listen(void* self) {
    auto* listener = static_cast<EventListener*>(self);
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, before anyone posts
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr,
                                         &OnWinEvent, listener->pid_, 0, WINEVENT_OUTOFCONTEXT);
    listener->hooked_ = hook != nullptr;
    SetEvent(listener->ready_);
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    if (hook) UnhookWinEvent(hook);
    return 0;
  }

  DWORD pid_;
  HANDLE ready_ = nullptr;
  HANDLE thread_ = nullptr;
  DWORD threadId_ = 0;
  bool hooked_ = false;
};

class AccessibilityTest : public HotKeyRowsTest {
 protected:
  void SetUp() override {
    HotKeyRowsTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  }
  void TearDown() override {
    HotKeyRowsTest::TearDown();
    CoUninitialize();
  }
};

constexpr const char* kActions[] = {"Previous", "Play", "Pause", "Stop", "Next", "Open File(s)", "Volume Up",
                                    "Volume Down"};

// Every field answers as a hot-key field named by its row, every box by its row with its caption.
TEST_F(AccessibilityTest, EachKeyFieldAndBoxTellsItsRow) {
  ASSERT_TRUE(StartLoaded());
  for (int id = 1; id <= 8; ++id) {
    const std::string action = kActions[id - 1];
    SCOPED_TRACE(action);
    const Heard field = Hear(Field(id));
    ASSERT_TRUE(field.found) << std::hex << field.result;
    EXPECT_EQ(field.name, action + " hot key");
    EXPECT_EQ(field.role, ROLE_SYSTEM_HOTKEYFIELD);
    EXPECT_EQ(field.value, "");
    EXPECT_EQ(field.description, "Press a key combination");
    // What the standard edit object tells stays.
    EXPECT_TRUE(field.state & STATE_SYSTEM_READONLY) << std::hex << field.state;
    const Heard box = Hear(Box(id));
    ASSERT_TRUE(box.found) << std::hex << box.result;
    EXPECT_EQ(box.name, action + " hot key on");
    EXPECT_EQ(box.role, ROLE_SYSTEM_CHECKBUTTON);
    EXPECT_EQ(box.value, "Disabled");
    EXPECT_EQ(box.description, "Disabled");
    EXPECT_FALSE(box.state & STATE_SYSTEM_CHECKED) << std::hex << box.state;
  }
}

// A captured combination becomes the field's value, and each change of the text is announced for
// that field alone.
TEST_F(AccessibilityTest, ACaptureIsTheFieldsValueAndIsAnnounced) {
  ASSERT_TRUE(StartLoaded());
  EventListener listener(mirrowen_.Pid());
  ASSERT_TRUE(listener.Hooked());
  ASSERT_TRUE(Capture(3, {VK_CONTROL, VK_MENU, 'P'}, "Ctrl+Alt+P"));
  EXPECT_TRUE(listener.Heard(EVENT_OBJECT_VALUECHANGE, Field(3)));
  EXPECT_EQ(Hear(Field(3)).value, "Ctrl+Alt+P");
  EXPECT_EQ(Hear(Field(3)).name, "Pause hot key");
  for (int id : {2, 4}) EXPECT_EQ(listener.Count(EVENT_OBJECT_VALUECHANGE, Field(id)), 0) << id;

  // Leaving the field changes no text: nothing to announce.
  listener.Clear();
  SendChord({VK_TAB});
  ASSERT_TRUE(WaitUntil([&] { return MirrowenFocus() == Box(3); }));
  EXPECT_FALSE(listener.Heard(EVENT_OBJECT_VALUECHANGE, Field(3), 500));
}

// Switching a hot key on is heard as the box's new state and caption.
TEST_F(AccessibilityTest, ABoxClickIsAnnouncedWithItsNewCaption) {
  ASSERT_TRUE(StartLoaded());
  ASSERT_TRUE(Capture(5, {VK_CONTROL, VK_MENU, 'N'}, "Ctrl+Alt+N"));
  EventListener listener(mirrowen_.Pid());
  ASSERT_TRUE(listener.Hooked());
  ClickBox(5);
  ASSERT_EQ(Caption(5), "Active");
  EXPECT_TRUE(listener.Heard(EVENT_OBJECT_STATECHANGE, Box(5)));
  EXPECT_TRUE(listener.Heard(EVENT_OBJECT_NAMECHANGE, Box(5)));
  const Heard box = Hear(Box(5));
  EXPECT_EQ(box.name, "Next hot key on");
  EXPECT_EQ(box.description, "Active");
  EXPECT_TRUE(box.state & STATE_SYSTEM_CHECKED) << std::hex << box.state;
}

// Tab and Shift+Tab walk the row, each stop heard by its name, and the field captures neither.
TEST_F(AccessibilityTest, TabAndShiftTabWalkARowByName) {
  ASSERT_TRUE(StartLoaded());
  ASSERT_TRUE(Capture(2, {VK_CONTROL, 'Q'}, "Ctrl+Q"));
  struct Step {
    bool shift;
    HWND expected;
    const char* name;
  };
  const Step steps[] = {
      {false, Box(2), "Play hot key on"},
      {true, Field(2), "Play hot key"},
      {true, FindChild(form_, "Button", "Play"), "Play"},
      {false, Field(2), "Play hot key"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    SendChord(step.shift ? std::initializer_list<WORD>{VK_SHIFT, VK_TAB} : std::initializer_list<WORD>{VK_TAB});
    EXPECT_TRUE(WaitUntil([&] { return MirrowenFocus() == step.expected; }, 3000));
    const Heard focused = Hear(MirrowenFocus());
    EXPECT_EQ(focused.name, step.name);
    EXPECT_TRUE(focused.state & STATE_SYSTEM_FOCUSED) << std::hex << focused.state;
    EXPECT_TRUE(WaitUntil([&] { return FieldText(2) == "Ctrl+Q"; }, 3000)) << "reads \"" << FieldText(2) << "\"";
  }
}

}  // namespace
}  // namespace e2e
