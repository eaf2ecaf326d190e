// Suspending the hot keys: from the tray menu, from mirrowenctl, and while a full-screen program
// is in the foreground; the tray icon's tool tip and image as the shell receives them; what a
// restart keeps.
#include <windows.h>
#include <shellapi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "player/PlayerProtocol.h"
#include "support/Ctl.h"
#include "support/HotKeyRows.h"
#include "support/ProbeHook.h"
#include "support/ShellRefusalProbe.h"
#include "support/Tray.h"

namespace e2e {
namespace {

// Slots 1 (Ctrl+Alt+Left) and 2 (Ctrl+Alt+F5) ticked, slot 8 (Shift+Down) not.
const Bytes kRecord{0x25, 0x74, 0, 0, 0, 0, 0, 0x28, 0x33, 0, 0, 0x04, 0x03, 0};
constexpr UINT kCtrlAlt = kModControl | kModAlt;

// A top-level window on a thread of its own that answers its messages, as another program's does.
class OtherWindow {
 public:
  OtherWindow(const char* className, DWORD style, RECT place) : className_(className), style_(style), place_(place) {
    thread_ = CreateThread(nullptr, 0, [](void* self) -> DWORD {
      static_cast<OtherWindow*>(self)->Run();
      return 0;
    }, this, 0, &threadId_);
    if (thread_) WaitUntil([&] { return window_ != nullptr || failed_; });
  }
  OtherWindow(const OtherWindow&) = delete;
  OtherWindow& operator=(const OtherWindow&) = delete;
  ~OtherWindow() { Close(); }

  HWND Window() const { return window_; }
  // Puts it in front and waits until it is the foreground window.
  bool BringToFront() {
    return WaitUntil([&] {
      if (GetForegroundWindow() == window_) return true;
      SetForegroundWindow(window_);
      return false;
    }, 3000, 20);
  }
  void Close() {
    if (!thread_) return;
    PostMessageA(window_, WM_CLOSE, 0, 0);
    WaitForSingleObject(thread_, 10000);
    CloseHandle(thread_);
    thread_ = nullptr;
    window_ = nullptr;
  }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
  }

  void Run() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = className_;
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, className_, "Other program", style_, place_.left, place_.top,
                                  place_.right - place_.left, place_.bottom - place_.top, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    if (!window) {
      failed_ = true;
      return;
    }
    window_ = window;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    UnregisterClassA(className_, windowClass.hInstance);
  }

  const char* className_;
  DWORD style_;
  RECT place_;
  HANDLE thread_ = nullptr;
  DWORD threadId_ = 0;
  std::atomic<HWND> window_{nullptr};
  std::atomic<bool> failed_{false};
};

RECT WholeScreen() { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

std::optional<RegistryValue> ReadOptions() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return std::nullopt;
  RegistryValue value;
  value.data.resize(64);
  DWORD length = static_cast<DWORD>(value.data.size());
  const LONG read = RegQueryValueExA(key, "Options", nullptr, &value.type, value.data.data(), &length);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS) return std::nullopt;
  value.data.resize(length);
  return value;
}

bool WriteOptions(DWORD type, const Bytes& data) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const bool written = WriteValueExactly(key, "Options", type, data);
  RegCloseKey(key);
  return written;
}

class SuspendTest : public HotKeyRowsTest {
 protected:
  // Starts Mirrowen with the record stored and waits until its boxes have registered it.
  ::testing::AssertionResult StartWithRecord() {
    if (!WriteSettings(kRecord)) return ::testing::AssertionFailure() << "could not store the record";
    if (auto started = StartLoaded(); !started) return started;
    if (!WaitUntil([&] { return Caption(1) == "Active" && Caption(2) == "Active"; }))
      return ::testing::AssertionFailure() << "the stored hot keys are not active";
    return ::testing::AssertionSuccess();
  }

  // The tray menu's items, read from the open menu, which is then closed.
  std::vector<MenuItem> TrayMenuItems() {
    HWND menu = OpenTrayMenu();
    if (!menu) return {};
    std::vector<MenuItem> items = ReadPopupMenu(menu).value_or(std::vector<MenuItem>{});
    DismissPopupMenu(menu);
    WaitPopupMenuClosed(mirrowen_.Pid());
    return items;
  }

  // Chooses the tray menu's item and waits until done holds.
  ::testing::AssertionResult ChooseTrayItem(int index, const std::function<bool()>& done) {
    HWND menu = OpenTrayMenu();
    if (!menu) return ::testing::AssertionFailure() << "the tray menu did not open";
    ChoosePopupItem(menu, index);
    if (!WaitPopupMenuClosed(mirrowen_.Pid())) return ::testing::AssertionFailure() << "the menu stays open";
    if (!WaitUntil(done)) return ::testing::AssertionFailure() << "item " << index << " did not do its work";
    return ::testing::AssertionSuccess();
  }

  bool ItemChecked(int index) {
    const std::vector<MenuItem> items = TrayMenuItems();
    return static_cast<int>(items.size()) > index && items[static_cast<std::size_t>(index)].checked;
  }

  bool Suspended() { return Caption(1) == "Suspended" && Caption(2) == "Suspended"; }
  bool Held() { return Caption(1) == "Active" && Caption(2) == "Active"; }
};

// Suspended, every combination is free for another program and the boxes keep their ticks; the
// record does not change. Resumed, each is held again, but one that another program took
// meanwhile reads "Error". The menu's check marks are read by a 64-bit probe, which a 32-bit
// Mirrowen cannot load: the other cases read them.
TEST_F(SuspendTest, TheMenuSuspendsAndResumesEveryHotKey) {
  ASSERT_TRUE(StartWithRecord());
  EXPECT_FALSE(ComboFree(kCtrlAlt, VK_LEFT));
  ASSERT_TRUE(ChooseTrayItem(kSuspendMenuItem, [&] { return Suspended(); }));
  EXPECT_EQ(Caption(8), "Disabled");
  EXPECT_TRUE(Checked(1));
  EXPECT_TRUE(Checked(2));
  EXPECT_FALSE(Checked(8));
  EXPECT_TRUE(ComboFree(kCtrlAlt, VK_LEFT));
  EXPECT_TRUE(ComboFree(kCtrlAlt, VK_F5));
  const auto stored = ReadSettings();
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->data, kRecord);

  constexpr int kTakenId = 0xBFF0;
  ASSERT_TRUE(RegisterHotKey(nullptr, kTakenId, kCtrlAlt, VK_F5)) << "the test could not take Ctrl+Alt+F5";
  ASSERT_TRUE(ChooseTrayItem(kSuspendMenuItem, [&] { return Caption(1) == "Active"; }));
  EXPECT_TRUE(WaitUntil([&] { return Caption(2) == "Error"; })) << Caption(2);
  EXPECT_FALSE(Checked(2));
  EXPECT_FALSE(ComboFree(kCtrlAlt, VK_LEFT));
  UnregisterHotKey(nullptr, kTakenId);
}

// What the shell receives from the first add on, with a refused first add, after a re-add on
// "TaskbarCreated" and after a minimize: every call carries the tip of the state it is made in.
TEST_F(SuspendTest, TheIconsToolTipAndImageAsTheShellReceivesThem) {
  ASSERT_TRUE(WriteSettings(kRecord));
  ProbeHook<ShellRefusalBlock> probe("e2e_shell_refusal_probe.dll", kShellRefusalBlock);
  ASSERT_NE(probe.Shared(), nullptr);
  const ShellRefusalBlock& shell = *probe.Shared();
  probe.Shared()->refuseAdds = 1;
  ASSERT_TRUE(StartProbed(probe, kShellRefusalHook));
  ASSERT_EQ(shell.patched, 1) << "the probe did not take the import";
  ASSERT_TRUE(WaitTrayIconCount(1, 15000));
  EXPECT_EQ(shell.refused, 1);
  EXPECT_GE(shell.looks, 2) << "the refused add and the retry";
  EXPECT_EQ(shell.lookMessage, static_cast<std::uint32_t>(NIM_ADD));
  EXPECT_EQ(shell.lookSize, static_cast<std::uint32_t>(NOTIFYICONDATAA_V1_SIZE));
  EXPECT_EQ(shell.lookFlags, static_cast<std::uint32_t>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
  EXPECT_STREQ(shell.lookTip, "Mirrowen");
  const std::uint64_t awakeIcon = shell.lookIcon;

  const CtlResult suspended = RunCtl(L"hotkeys suspend");
  ASSERT_EQ(suspended.exit, std::optional<DWORD>(0)) << suspended.err;
  ASSERT_TRUE(WaitUntil([&] { return std::string(shell.lookTip) == "Mirrowen (hot keys suspended)"; }))
      << shell.lookTip;
  EXPECT_EQ(shell.lookMessage, static_cast<std::uint32_t>(NIM_MODIFY));
  EXPECT_NE(shell.lookIcon, awakeIcon) << "the suspended image";
  const std::uint64_t suspendedIcon = shell.lookIcon;

  struct ReAdd {
    const char* name;
    std::function<::testing::AssertionResult()> run;
  };
  const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
  const ReAdd reAdds[] = {
      {"TaskbarCreated", [&]() -> ::testing::AssertionResult {
         if (!DropTrayIcon(form_)) return ::testing::AssertionFailure() << "could not drop the icon";
         DWORD_PTR ignored = 0;
         SendMessageTimeoutA(form_, taskbarCreated, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
         return ::testing::AssertionSuccess();
       }},
      {"shown and minimized again", [&]() -> ::testing::AssertionResult {
         if (auto shown = ShowFromTray(); !shown) return shown;
         return MinimizeToTray();
       }},
  };
  for (const char* tip : {"Mirrowen (hot keys suspended)", "Mirrowen"}) {
    for (const ReAdd& reAdd : reAdds) {
      SCOPED_TRACE(std::string(reAdd.name) + ", " + tip);
      const int before = shell.looks;
      ASSERT_TRUE(reAdd.run());
      ASSERT_TRUE(WaitUntil([&] { return shell.looks > before && TrayIconCount() == 1; }));
      EXPECT_EQ(shell.lookMessage, static_cast<std::uint32_t>(NIM_ADD));
      EXPECT_STREQ(shell.lookTip, tip);
      EXPECT_EQ(shell.lookIcon, std::string(tip) == "Mirrowen" ? awakeIcon : suspendedIcon);
    }
    const CtlResult resumed = RunCtl(L"hotkeys resume");
    ASSERT_EQ(resumed.exit, std::optional<DWORD>(0)) << resumed.err;
    ASSERT_TRUE(WaitUntil([&] { return std::string(shell.lookTip) == "Mirrowen"; })) << shell.lookTip;
    EXPECT_EQ(shell.lookIcon, awakeIcon);
  }
  EXPECT_EQ(shell.tipless, 0) << "calls without a tip";
}

TEST_F(SuspendTest, MirrowenctlSwitchesThemAndTellsTheState) {
  // Another program's window of the same class is not Mirrowen.
  OtherWindow decoy("TForm1", WS_OVERLAPPEDWINDOW, {40, 40, 240, 160});
  ASSERT_NE(decoy.Window(), nullptr);
  const CtlResult none = RunCtl(L"hotkeys status");
  EXPECT_EQ(none.exit, std::optional<DWORD>(1));
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "Mirrowen is not running\r\n");
  decoy.Close();

  ASSERT_TRUE(StartWithRecord());
  struct Case {
    const wchar_t* args;
    const char* out;
    bool suspended;
  };
  const Case cases[] = {
      {L"hotkeys status", "Active\r\n", false},      {L"hotkeys suspend", "Suspended\r\n", true},
      {L"hotkeys suspend", "Suspended\r\n", true},   {L"hotkeys status", "Suspended\r\n", true},
      {L"hotkeys toggle", "Active\r\n", false},      {L"hotkeys toggle", "Suspended\r\n", true},
      {L"hotkeys resume", "Active\r\n", false},      {L"hotkeys resume", "Active\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.args)));
    const CtlResult result = RunCtl(c.args);
    EXPECT_EQ(result.exit, std::optional<DWORD>(0)) << result.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(c.suspended ? Suspended() : Held(), true) << Caption(1) << ", " << Caption(2);
    EXPECT_EQ(ComboFree(kCtrlAlt, VK_LEFT), c.suspended);
  }
  const CtlResult bad = RunCtl(L"hotkeys off");
  EXPECT_EQ(bad.exit, std::optional<DWORD>(2));
  EXPECT_EQ(bad.err, "mirrowenctl: unknown hotkeys word 'off'\r\n");
  EXPECT_TRUE(Held());

  // The menu's check mark follows; a press already queued when the keys were let go does nothing,
  // one after the resume does.
  ASSERT_TRUE(StartPlayer());
  ASSERT_EQ(RunCtl(L"hotkeys suspend").exit, std::optional<DWORD>(0));
  std::vector<MenuItem> items = TrayMenuItems();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_TRUE(items[kSuspendMenuItem].checked);
  EXPECT_FALSE(items[kFullScreenMenuItem].checked);
  PostMessageA(form_, WM_HOTKEY, 1, 0);
  EXPECT_FALSE(script_->WaitForCommands(1, 1000)) << "a command while suspended";
  ASSERT_EQ(RunCtl(L"hotkeys resume").exit, std::optional<DWORD>(0));
  EXPECT_FALSE(ItemChecked(kSuspendMenuItem));
  PostMessageA(form_, WM_HOTKEY, 2, 0);
  ASSERT_TRUE(script_->WaitForCommands(1));
  const std::vector<PlayerCommand> commands = script_->Commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].id, static_cast<std::uint32_t>(mirrowen::PC_PLAY));
}

// A window of the test that covers the whole monitor takes the foreground: with the option off
// nothing happens; on, the hot keys are let go while it is in front and taken back when it leaves.
TEST_F(SuspendTest, AFullScreenWindowInFrontSuspendsThemWhileTheOptionIsOn) {
  ASSERT_TRUE(StartWithRecord());
  OtherWindow elsewhere("MirrowenTestElsewhere", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {60, 60, 360, 260});
  OtherWindow game("MirrowenTestFullScreen", WS_POPUP | WS_VISIBLE, WholeScreen());
  ASSERT_NE(game.Window(), nullptr);
  ASSERT_TRUE(game.BringToFront());
  EXPECT_FALSE(WaitUntil([&] { return !Held(); }, 2500)) << "suspended with the option off: " << Caption(1);

  ASSERT_TRUE(ChooseTrayItem(kFullScreenMenuItem, [&] {
    const auto value = ReadOptions();
    return value && value->type == REG_DWORD && value->data == Bytes{1, 0, 0, 0};
  }));
  ASSERT_TRUE(game.BringToFront());
  ASSERT_TRUE(WaitUntil([&] { return Suspended(); }, 3000)) << Caption(1);
  EXPECT_TRUE(ComboFree(kCtrlAlt, VK_LEFT));
  const CtlResult status = RunCtl(L"hotkeys status");
  EXPECT_EQ(status.out, "Suspended (full screen)\r\n");
  EXPECT_TRUE(ItemChecked(kFullScreenMenuItem));

  // Another window in front, then the program's end.
  ASSERT_TRUE(game.BringToFront());
  ASSERT_TRUE(WaitUntil([&] { return Suspended(); }, 3000));
  ASSERT_TRUE(elsewhere.BringToFront());
  EXPECT_TRUE(WaitUntil([&] { return Held(); }, 3000)) << "left: " << Caption(1);
  ASSERT_TRUE(game.BringToFront());
  ASSERT_TRUE(WaitUntil([&] { return Suspended(); }, 3000));
  game.Close();
  EXPECT_TRUE(WaitUntil([&] { return Held(); }, 3000)) << "ended: " << Caption(1);
  EXPECT_FALSE(ComboFree(kCtrlAlt, VK_LEFT));

  // Suspended by hand, they stay so when the full screen ends.
  OtherWindow second("MirrowenTestFullScreen", WS_POPUP | WS_VISIBLE, WholeScreen());
  ASSERT_TRUE(RunCtl(L"hotkeys suspend").exit == std::optional<DWORD>(0));
  ASSERT_TRUE(second.BringToFront());
  ASSERT_TRUE(elsewhere.BringToFront());
  EXPECT_FALSE(WaitUntil([&] { return !Suspended(); }, 2500)) << "resumed a hand suspension";
  ASSERT_TRUE(RunCtl(L"hotkeys resume").exit == std::optional<DWORD>(0));
  ASSERT_TRUE(Held());

  // The option switched off in the middle of a full screen takes them back.
  ASSERT_TRUE(second.BringToFront());
  ASSERT_TRUE(WaitUntil([&] { return Suspended(); }, 3000));
  ASSERT_TRUE(ChooseTrayItem(kFullScreenMenuItem, [&] { return Held(); }));
  ASSERT_TRUE(second.BringToFront());
  EXPECT_FALSE(WaitUntil([&] { return !Held(); }, 2500)) << "suspended with the option off again";
  const auto value = ReadOptions();
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(value->data, (Bytes{0, 0, 0, 0}));
}

// The option lives in "Options" beside the record and outlives a restart; a hand suspension does
// not. A value Mirrowen cannot read gives the option off and is replaced at the next switch; bits
// it does not know are kept.
TEST_F(SuspendTest, ARestartKeepsTheOptionAndNotTheHandSuspension) {
  ASSERT_TRUE(StartWithRecord());
  ASSERT_TRUE(ChooseTrayItem(kFullScreenMenuItem, [&] { return ReadOptions().has_value(); }));
  ASSERT_TRUE(RunCtl(L"hotkeys suspend").exit == std::optional<DWORD>(0));
  ASSERT_TRUE(Suspended());
  ASSERT_TRUE(CloseMirrowen());
  ASSERT_TRUE(WaitTrayIconCount(0));
  const auto saved = ReadSettings();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->data, kRecord) << "the record as it was";

  ASSERT_TRUE(StartWithRecord()) << "a restart starts with the hot keys on";
  std::vector<MenuItem> items = TrayMenuItems();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_FALSE(items[kSuspendMenuItem].checked);
  EXPECT_TRUE(items[kFullScreenMenuItem].checked);
  EXPECT_EQ(RunCtl(L"hotkeys status").out, "Active\r\n");
  mirrowen_.Kill();
  ASSERT_TRUE(WaitUntil([] { return FindTopWindow("TForm1") == nullptr && TrayIconCount() == 0; }));

  struct Case {
    const char* name;
    DWORD type;
    Bytes data;
    bool on;
    Bytes afterSwitch;
  };
  const Case cases[] = {
      {"a later version's bits", REG_DWORD, {0x03, 0, 0, 0x80}, true, {0x02, 0, 0, 0x80}},
      {"a string", REG_SZ, {'1'}, false, {1, 0, 0, 0}},
      {"eight bytes", REG_BINARY, {1, 0, 0, 0, 0, 0, 0, 0}, false, {1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteOptions(c.type, c.data));
    ASSERT_TRUE(StartWithRecord());
    EXPECT_EQ(ItemChecked(kFullScreenMenuItem), c.on);
    ASSERT_TRUE(ChooseTrayItem(kFullScreenMenuItem, [&] {
      const auto value = ReadOptions();
      return value && value->type == REG_DWORD && value->data == c.afterSwitch;
    }));
    const auto record = ReadSettings();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->data, kRecord);
    mirrowen_.Kill();
    ASSERT_TRUE(WaitUntil([] { return FindTopWindow("TForm1") == nullptr && TrayIconCount() == 0; }));
  }
}

}  // namespace
}  // namespace e2e
