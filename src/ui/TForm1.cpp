#include "ui/TForm1.h"

#include <imm.h>
#include <oleacc.h>
#include <shellapi.h>

#include "hotkeys/SuspendRequest.h"
#include "player/PlayerProtocol.h"
#include "status/SessionStatus.h"
#include "settings/SettingsApply.h"
#include "settings/SettingsRegistry.h"
#include "ui/AccessibleNames.h"
#include "ui/AboutKerv.h"
#include "ui/HotKeyControls.h"
#include "ui/MainFormLayout.h"
#include "ui/StatusGlyph.h"
#include "ui/TrayIcon.h"
#include "win32/Gdi.h"
#include "win32/StartupStamps.h"
#include "win32/SystemFunction.h"

namespace mirrowen {

TForm1* Form1 = nullptr;
forms::TCheckBox* CheckBoxes[kHotKeyCount + 1] = {};

// Out of line, so the destructor's thunks for the second and third bases come from this file
// alone: link-time optimisation on MinGW takes copies from two files for a clash.
TForm1::~TForm1() = default;

TForm1::TForm1() : TForm(layout::kMainForm), Timer(*this), TrayTimer(*this), TrayPopup(*this) {
  Timer.SetInterval(layout::kTimerInterval);
  Timer.OnTimer = [this](TObject* sender) { TimerTimer(sender); };
  TrayTimer.SetEnabled(false);
  TrayTimer.SetInterval(kTrayRetryIntervalMs);
  TrayTimer.OnTimer = [this](TObject*) { trayIcon_.Tick(); };
  for (const auto& row : layout::kTrayMenu) {
    forms::TMenuItem& item = TrayPopup.Add(row.Name, row.Caption, row.Default);
    item.OnClick = [this, click = row.OnClick](TObject* sender) { (this->*click)(sender); };
  }
  About1 = TrayPopup.Find("About1");
  Config = TrayPopup.Find("Config");
  Suspend1 = TrayPopup.Find("Suspend1");
  FullScreen1 = TrayPopup.Find("FullScreen1");
  Exit = TrayPopup.Find("Exit");
  OnCreate = [this](TObject* sender) { FormCreate(sender); };
  OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
}

void TForm1::Loaded() {
  BuildComponents<TForm1>(*this, layout::kMainComponents);
  STARTUP_STAMP("controls");
  BindComponents();
  STARTUP_STAMP("bind");
  PrepareGlyphLabel();
  STARTUP_STAMP("glyph");
  taskbarCreated_ = RegisterWindowMessageA("TaskbarCreated");
  suspendMessage_ = RegisterWindowMessageA(kSuspendMessageName);
  STARTUP_STAMP("regmsg");
  AllowFilteredMessages();
  STARTUP_STAMP("filter");
}

// A copy that runs elevated would otherwise never hear of a new taskbar (Explorer runs below it)
// nor of a later start by the user. From Windows 7 on a window opens its own filter; Vista knows
// only the whole process's; older systems filter nothing.
void TForm1::AllowFilteredMessages() {
  constexpr DWORD kMsgFltAllow = 1;  // MSGFLT_ALLOW, and MSGFLT_ADD for the per-process call
  const UINT messages[] = {taskbarCreated_, WM_RESTOREAPP, suspendMessage_};
  const auto perWindow = win32::SystemFunction<BOOL(WINAPI*)(HWND, UINT, DWORD, void*)>(
      "user32.dll", "ChangeWindowMessageFilterEx");
  const auto perProcess =
      win32::SystemFunction<BOOL(WINAPI*)(UINT, DWORD)>("user32.dll", "ChangeWindowMessageFilter");
  for (UINT message : messages) {
    if (message == 0) continue;
    if (perWindow)
      perWindow(Handle(), message, kMsgFltAllow, nullptr);
    else if (perProcess)
      perProcess(message, kMsgFltAllow);
  }
}

namespace {

bool IsHotKeyId(int id) { return id >= 1 && id <= kHotKeyCount; }

// The modifiers of a key event as the hot-key rules take them.
TShiftState CoreShift(const forms::TShiftState& event) {
  TShiftState shift;
  shift.Shift = event.Shift;
  shift.Alt = event.Alt;
  shift.Ctrl = event.Ctrl;
  return shift;
}

}  // namespace

// Key fields and check boxes come by their Tags, buttons through the action table.
void TForm1::BindComponents() {
  for (const auto& row : layout::kMainComponents) {
    const forms::ComponentDesign& design = row.Design;
    if (!IsHotKeyId(design.Tag)) continue;
    ActionRow& action = Rows[design.Tag];
    if (design.Kind == forms::ComponentKind::Edit) action.KeyField = Component<forms::TEdit>(design.Name);
    if (design.Kind == forms::ComponentKind::CheckBox) action.CheckBox = Component<forms::TCheckBox>(design.Name);
  }
  for (int id = 1; id <= kHotKeyCount; ++id) {
    ActionRow& action = Rows[id];
    action.Button = Component<forms::TButton>(layout::kActionButtons[id]);
    if (!action.KeyField || !action.CheckBox)
      throw forms::Exception("The action row " + std::to_string(id) + " lacks a key field or a check box");
    keyFields_[id].Bind(*action.KeyField);
    captureFields_[id].Bind(keyFields_[id]);
    keyFieldTable_[static_cast<std::size_t>(id)] = &captureFields_[id];
    action.KeyField->OnKeyUp = [this](TObject* sender, std::uint16_t& key, forms::TShiftState shift) {
      EditKeyUp(sender, key, shift);
    };
    action.KeyField->OnExit = [this](TObject* sender) { EditExit(sender); };
    // A screen reader hears the field as Windows' own hot-key control is heard, and the box by its row.
    action.KeyField->SetAccessibility(
        {KeyFieldName(id), kKeyFieldDescription, ROLE_SYSTEM_HOTKEYFIELD, EVENT_OBJECT_VALUECHANGE});
    action.CheckBox->SetAccessibility({KeyBoxName(id), {}, ROLE_SYSTEM_CHECKBUTTON, EVENT_OBJECT_NAMECHANGE});
    action.KeyField->PassSystemKey = [](std::uint16_t key, const forms::TShiftState& shift) {
      return PassesSystemKeyOn(CoreShift(shift), key);
    };
  }
  GroupBox1 = Component<forms::TGroupBox>("GroupBox1");
  Label6 = Component<forms::TLabel>("Label6");
  Label3 = Component<forms::TLabel>("Label3");
  Label5 = Component<forms::TLabel>("Label5");
  Label2 = Component<forms::TLabel>("Label2");
  Label1 = Component<forms::TLabel>("Label1");
  Label4 = Component<forms::TLabel>("Label4");
  GroupBox2 = Component<forms::TGroupBox>("GroupBox2");
}

void TForm1::Showing() {
  TForm::Showing();
  DetachInputMethods();
}

// A window with no input context gets its keys as they are, whatever input method the user
// switched on. A process without imm32 loaded has no input method at all (user32 loads it wherever
// they are enabled), so it is looked up rather than imported: Microsoft Learn names East Asian
// language support as its requirement on Windows XP. Done as the window is first shown, when a field
// can first take the focus: a start into the tray has no use for it.
void TForm1::DetachInputMethods() {
  if (inputMethodsDetached_) return;
  inputMethodsDetached_ = true;
  const auto associate = win32::SystemFunction<HIMC(WINAPI*)(HWND, HIMC)>("imm32.dll", "ImmAssociateContext");
  if (!associate) return;
  for (int id = 1; id <= kHotKeyCount; ++id) associate(Rows[id].KeyField->Handle(), nullptr);
}

// Wine's Webdings, or a system without it, lacks the status glyphs: then we draw them ourselves,
// keeping the character as the label's text.
void TForm1::PrepareGlyphLabel() {
  // A memory DC answers for the font as the label's own DC would, without a trip to the display.
  bool fontDraws = false;
  {
    const win32::MemoryDc dc;
    if (!dc.Get()) return;
    auto font = reinterpret_cast<HFONT>(SendMessageA(Label6->Handle(), WM_GETFONT, 0, 0));
    fontDraws = FontDrawsGlyphs(dc.Get(), font, layout::kGlyphFont.Face, kGlyphCharacters);
  }
  if (fontDraws) return;
  Label6->SetOwnerDraw([](HDC paint, const RECT& area, const std::string& text) {
    if (!text.empty()) DrawStatusGlyph(paint, area, text[0]);
  });
}

void TForm1::FormCreate(TObject*) {
  for (int id = 1; id <= kHotKeyCount; ++id) {
    CheckBoxes[id] = Rows[id].CheckBox;
    keyBoxes_[id].Bind(*CheckBoxes[id]);
    keyBoxTable_[static_cast<std::size_t>(id)] = &keyBoxes_[id];
  }
  forms::Application.OnMessage = [this](MSG& msg, bool& handled) { AppMessage(msg, handled); };
  forms::Application.OnMinimize = [this](TObject* sender) { AppMinimize(sender); };
  STARTUP_STAMP("oncreate");
  // A restart starts with the hot keys on: only the full-screen option is kept.
  options_ = ReadStoredOptions();
  suspension_.SetFullScreenOption(options_.SuspendInFullScreen);
  FullScreen1->Checked = options_.SuspendInFullScreen;
  TrayIcon(NIM_ADD);
  STARTUP_STAMP("tray");
  firstStart_.Start(LoadSettings(), ShellMajorVersion);
  STARTUP_STAMP("settings");
  // The icon is in: a modify of it carries the balloon. One the shell refused gets it with the
  // retry's add.
  if (firstStart_.Pending() && trayIcon_.Wanted()) NotifyIcon(TrayCall::Modify);
  if (options_.SuspendInFullScreen) fullScreenWatch_.Start();
  STARTUP_STAMPS_FLUSH("mirrowen");
}

void TForm1::FormDestroy(TObject*) {
  fullScreenWatch_.Stop();
  UnregisterActive(HotKeys, hotKeyService_);
  SaveSettings();
}

void TForm1::AppMessage(MSG& Msg, bool& Handled) {
  if (Msg.message != WM_HOTKEY) return;
  HotKeyPressed(static_cast<std::uint32_t>(Msg.wParam));
  Handled = true;
}

// A press queued before the suspension let go of its key is not carried out.
void TForm1::HotKeyPressed(std::uint32_t id) {
  if (suspension_.Suspended()) return;
  if (id >= 1 && id <= static_cast<std::uint32_t>(kHotKeyCount)) Rows[id].Button->Click();
}

void TForm1::AppMinimize(TObject*) {
  TrayIcon(NIM_ADD);
  forms::Application.Restore();
  Timer.SetEnabled(false);
  Hide();
}

// The poll stops while the window sits in the tray, so its handle may be of a player that has
// ended since; the look-up sends no message.
void TForm1::SendCommand(std::uint32_t command) {
  SourceInOrder(windowSource_, sessionSource_).Command(command);
  WinampWnd = reinterpret_cast<HWND>(windowSource_.Window());
}

void TForm1::Button1Click(TObject*) { SendCommand(PC_PREVIOUS); }
void TForm1::Button2Click(TObject*) { SendCommand(PC_PLAY); }
void TForm1::Button3Click(TObject*) { SendCommand(PC_PAUSE); }
void TForm1::Button4Click(TObject*) { SendCommand(PC_STOP); }
void TForm1::Button5Click(TObject*) { SendCommand(PC_NEXT); }
void TForm1::Button6Click(TObject*) { SendCommand(PC_OPENFILES); }
void TForm1::Button7Click(TObject*) { SendCommand(PC_VOLUMEUP); }
void TForm1::Button8Click(TObject*) { SendCommand(PC_VOLUMEDOWN); }

// The event's own Key is left alone: the read-only field's default processing goes on with it.
void TForm1::EditKeyDown(TObject* Sender, std::uint16_t& Key, forms::TShiftState Shift) {
  const int id = static_cast<forms::TEdit*>(Sender)->Tag;
  if (!IsHotKeyId(id) || !CheckBoxes[id]) return;
  if (CaptureKey(HotKeys, hotKeyService_, id, Key, CoreShift(Shift), captureFields_[id], keyBoxes_[id],
                 suspension_.Suspended()))
    SaveChangedSettings();
}

void TForm1::EditKeyUp(TObject* Sender, std::uint16_t&, forms::TShiftState Shift) {
  const int id = static_cast<forms::TEdit*>(Sender)->Tag;
  if (!IsHotKeyId(id)) return;
  ReleaseKey(captureFields_[id], CoreShift(Shift));
}

// A press that the system took over (Alt+Tab, the Windows key) ends without a release here.
void TForm1::EditExit(TObject* Sender) {
  const int id = static_cast<forms::TEdit*>(Sender)->Tag;
  if (IsHotKeyId(id)) captureFields_[id].ShowCommitted();
}

// The sender is the box of its Tag, the same one keyBoxes_ holds.
void TForm1::CheckBoxClick(TObject* Sender) {
  const int id = static_cast<forms::TCheckBox*>(Sender)->Tag;
  if (!IsHotKeyId(id) || !CheckBoxes[id]) return;
  if (suspension_.Suspended())
    ToggleSuspendedHotKey(HotKeys, id, keyBoxes_[id]);
  else
    ToggleHotKey(HotKeys, hotKeyService_, id, keyBoxes_[id]);
  SaveChangedSettings();
}

// The load switches boxes on, whose clicks would write back a record half applied.
StoredRecord TForm1::LoadSettings() {
  StoredRecord stored = StoredRecord::Unusable;
  const std::optional<SettingsRecord> record = ReadSettingsRecord(&stored);
  STARTUP_STAMP("read");
  if (record) {
    loading_ = true;
    ApplySettings(*record, HotKeys, keyBoxTable_, keyFieldTable_);
    loading_ = false;
  }
  savedRecord_ = EncodeSettings(CollectSettings(HotKeys, keyBoxTable_));
  return stored;
}

void TForm1::SaveSettings() {
  WriteSettingsRecord(EncodeSettings(CollectSettings(HotKeys, keyBoxTable_)));
}

// A program ended from outside (the Task Manager, an installer, a crash, the power) never
// reaches the write at exit: each change is written when it is made. A write that was refused
// is not counted, so the next change and the exit try it again.
void TForm1::SaveChangedSettings() {
  if (loading_) return;
  const SettingsRecord record = EncodeSettings(CollectSettings(HotKeys, keyBoxTable_));
  if (savedRecord_ == record) return;
  if (WriteSettingsRecord(record)) savedRecord_ = record;
}

void TForm1::TimerTimer(TObject*) {
  GroupBox1->SetCaption(StatusCaption(PollSources(windowSource_, sessionSource_, *this, Label3->Tag)));
  WinampWnd = reinterpret_cast<HWND>(windowSource_.Window());
}

void TForm1::Label3Click(TObject*) { Label3->Tag = Label3->Tag != 0 ? 0 : 1; }

void TForm1::SetLabel(StatusLabel label, const std::string& text) {
  forms::TLabel* target = nullptr;
  switch (label) {
    case StatusLabel::Stream: target = Label2; break;
    case StatusLabel::Time: target = Label3; break;
    case StatusLabel::Playlist: target = Label4; break;
    case StatusLabel::Title: target = Label5; break;
    case StatusLabel::Glyph: target = Label6; break;
  }
  if (target) target->SetCaption(text);
}

void TForm1::TrayIcon(DWORD message) {
  if (message == NIM_ADD) trayIcon_.Add();
  if (message == NIM_DELETE) trayIcon_.Delete();
}

bool TForm1::ShellAnswers() { return TrayShellAnswers(kTrayShellWaitMs); }

// The tray shows the image drawn for the small size. The first-start balloon rides on the first
// add or modify that the shell takes.
TrayAnswer TForm1::NotifyIcon(TrayCall call) {
  const DWORD message = call == TrayCall::Add ? NIM_ADD : call == TrayCall::Modify ? NIM_MODIFY : NIM_DELETE;
  static constexpr TrayBalloon kBalloon{kFirstStartTitle, kFirstStartText};
  const bool balloon = call != TrayCall::Delete && firstStart_.Pending();
  const char* tip = suspension_.Suspended() ? kTrayTipSuspended : kTrayTip;
  const TrayAnswer answer =
      NotifyTrayIcon(message, Handle(), TRAY_ICON_ID, WM_TRAYICON, TrayImage(), tip, balloon ? &kBalloon : nullptr);
  if (balloon && answer == TrayAnswer::Taken) firstStart_.Shown();
  return answer;
}

HICON TForm1::TrayImage() {
  if (!suspension_.Suspended()) return forms::Application.SmallIcon;
  if (!suspendedIcon_) {
    suspendedIcon_ = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), "SUSPENDEDICON", IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                                   LR_DEFAULTCOLOR));
  }
  return suspendedIcon_ ? suspendedIcon_ : forms::Application.SmallIcon;
}

void TForm1::SetRetryTimer(bool running) { TrayTimer.SetEnabled(running); }

void TForm1::TaskbarCreated() { trayIcon_.ShellRestarted(); }

void TForm1::ConfigClick(TObject*) {
  TrayIcon(NIM_DELETE);
  Timer.SetEnabled(true);
  Show();
}

void TForm1::ExitClick(TObject*) {
  TrayIcon(NIM_DELETE);
  Close();
}

// The tray menu still works while the box is open: a second modal show of it would run inside
// the first, so the open box comes to the front instead.
void TForm1::About1Click(TObject*) {
  if (AboutKerv->Modal())
    AboutKerv->BringToFront();
  else
    AboutKerv->ShowModal();
}

void TForm1::Suspend1Click(TObject*) { SuspensionChanged(suspension_.Toggle()); }

// The option is written at once, so that it outlives a program ended from outside.
void TForm1::FullScreen1Click(TObject*) {
  const bool on = !options_.SuspendInFullScreen;
  options_.SuspendInFullScreen = on;
  WriteStoredOptions(options_);
  if (!on) fullScreenWatch_.Stop();
  SuspensionChanged(suspension_.SetFullScreenOption(on));
  if (on) fullScreenWatch_.Start();
}

void TForm1::FullScreenSeen(bool fullScreen) { SuspensionChanged(suspension_.SetFullScreen(fullScreen)); }

// Taking them back may untick a box whose combination another program took: that is saved, as a
// refused tick is.
void TForm1::SuspensionChanged(bool changed) {
  Suspend1->Checked = suspension_.Suspended();
  FullScreen1->Checked = suspension_.FullScreenOption();
  if (!changed) return;
  if (suspension_.Suspended()) {
    LetGoHotKeys(HotKeys, hotKeyService_, keyBoxTable_);
  } else {
    TakeBackHotKeys(HotKeys, hotKeyService_, keyBoxTable_);
    SaveChangedSettings();
  }
  trayIcon_.Restyle();
}

LRESULT TForm1::SuspendMessage(WPARAM request) {
  bool changed = false;
  if (!ApplySuspendRequest(suspension_, static_cast<std::uint32_t>(request), changed)) return 0;
  SuspensionChanged(changed);
  return static_cast<LRESULT>(SuspendAnswer(suspension_));
}

LRESULT TForm1::TrayMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (static_cast<std::uint32_t>(lParam)) {
    case WM_LBUTTONUP:
      Config->Click();
      break;
    case WM_RBUTTONUP: {
      POINT cursor{};
      if (GetCursorPos(&cursor)) {
        SetForegroundWindow(Handle());
        TrayPopup.Popup(cursor.x, cursor.y);
      } else {
        Show();
      }
      break;
    }
    default:
      break;
  }
  return TForm::WndProc(message, wParam, lParam);
}

LRESULT TForm1::RestoreMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (forms::Application.MainForm->Visible())
    SetForegroundWindow(Handle());
  else
    Config->Click();
  return TForm::WndProc(message, wParam, lParam);
}

// The message map. A hot key that arrives while a system loop runs (the tray menu open, the
// window being moved) bypasses our hook and lands here: it gets the hook's treatment.
LRESULT TForm1::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (taskbarCreated_ != 0 && message == taskbarCreated_) {
    TaskbarCreated();
    return TForm::WndProc(message, wParam, lParam);
  }
  if (suspendMessage_ != 0 && message == suspendMessage_) return SuspendMessage(wParam);
  switch (message) {
    case WM_RESTOREAPP:
      return RestoreMessage(message, wParam, lParam);
    case WM_TRAYICON:
      return TrayMessage(message, wParam, lParam);
    case WM_HOTKEY:
      HotKeyPressed(static_cast<std::uint32_t>(wParam));
      return 0;
    case WM_SYSCOMMAND:
      // Straight to the tray: minimized first, Windows would animate the window down to the
      // taskbar and, on the restore, back up before it hides.
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        AppMinimize(this);
        return 0;
      }
      return TForm::WndProc(message, wParam, lParam);
    default:
      return TForm::WndProc(message, wParam, lParam);
  }
}

}  // namespace mirrowen
