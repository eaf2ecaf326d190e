#include "ui/TForm1.h"

#include <shellapi.h>

#include "player/PlayerProtocol.h"
#include "settings/SettingsApply.h"
#include "settings/SettingsRegistry.h"
#include "ui/AboutKerv.h"
#include "ui/HotKeyControls.h"
#include "ui/MainFormLayout.h"
#include "ui/StatusGlyph.h"
#include "ui/TrayIcon.h"

namespace mirrowen {

TForm1* Form1 = nullptr;
forms::TCheckBox* CheckBoxes[kHotKeyCount + 1] = {};

TForm1::TForm1() : TForm(layout::kMainForm), Timer(*this), TrayPopup(*this) {
  Timer.SetInterval(layout::kTimerInterval);
  Timer.OnTimer = [this](TObject* sender) { TimerTimer(sender); };
  for (const auto& row : layout::kTrayMenu) {
    forms::TMenuItem& item = TrayPopup.Add(row.Name, row.Caption, row.Default);
    item.OnClick = [this, click = row.OnClick](TObject* sender) { (this->*click)(sender); };
  }
  About1 = TrayPopup.Find("About1");
  Config = TrayPopup.Find("Config");
  Exit = TrayPopup.Find("Exit");
  OnCreate = [this](TObject* sender) { FormCreate(sender); };
  OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
}

void TForm1::Loaded() {
  BuildComponents<TForm1>(*this, layout::kMainComponents);
  BindComponents();
  PrepareGlyphLabel();
  taskbarCreated_ = RegisterWindowMessageA("TaskbarCreated");
}

void TForm1::BindComponents() {
  GroupBox1 = Component<forms::TGroupBox>("GroupBox1");
  Label6 = Component<forms::TLabel>("Label6");
  Label3 = Component<forms::TLabel>("Label3");
  Label5 = Component<forms::TLabel>("Label5");
  Label2 = Component<forms::TLabel>("Label2");
  Label1 = Component<forms::TLabel>("Label1");
  Label4 = Component<forms::TLabel>("Label4");
  Button1 = Component<forms::TButton>("Button1");
  Button2 = Component<forms::TButton>("Button2");
  Button3 = Component<forms::TButton>("Button3");
  Button4 = Component<forms::TButton>("Button4");
  Button5 = Component<forms::TButton>("Button5");
  Button6 = Component<forms::TButton>("Button6");
  Button7 = Component<forms::TButton>("Button7");
  Button8 = Component<forms::TButton>("Button8");
  Edit1 = Component<forms::TEdit>("Edit1");
  Edit2 = Component<forms::TEdit>("Edit2");
  Edit3 = Component<forms::TEdit>("Edit3");
  Edit4 = Component<forms::TEdit>("Edit4");
  Edit5 = Component<forms::TEdit>("Edit5");
  Edit6 = Component<forms::TEdit>("Edit6");
  Edit7 = Component<forms::TEdit>("Edit7");
  Edit8 = Component<forms::TEdit>("Edit8");
  CheckBox1 = Component<forms::TCheckBox>("CheckBox1");
  CheckBox2 = Component<forms::TCheckBox>("CheckBox2");
  CheckBox3 = Component<forms::TCheckBox>("CheckBox3");
  CheckBox4 = Component<forms::TCheckBox>("CheckBox4");
  CheckBox5 = Component<forms::TCheckBox>("CheckBox5");
  CheckBox6 = Component<forms::TCheckBox>("CheckBox6");
  CheckBox7 = Component<forms::TCheckBox>("CheckBox7");
  CheckBox8 = Component<forms::TCheckBox>("CheckBox8");
  GroupBox2 = Component<forms::TGroupBox>("GroupBox2");
}

// Wine's Webdings, or a system without it, lacks the status glyphs: then we draw them ourselves,
// keeping the character as the label's text.
void TForm1::PrepareGlyphLabel() {
  HWND window = Label6->Handle();
  HDC dc = GetDC(window);
  if (!dc) return;
  auto font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
  const bool fontDraws = FontDrawsGlyphs(dc, font, layout::kGlyphFont.Face, kGlyphCharacters);
  ReleaseDC(window, dc);
  if (fontDraws) return;
  Label6->SetOwnerDraw([](HDC paint, const RECT& area, const std::string& text) {
    if (!text.empty()) DrawStatusGlyph(paint, area, text[0]);
  });
}

void TForm1::FormCreate(TObject*) {
  CheckBoxes[1] = CheckBox1;
  CheckBoxes[2] = CheckBox2;
  CheckBoxes[3] = CheckBox3;
  CheckBoxes[4] = CheckBox4;
  CheckBoxes[5] = CheckBox5;
  CheckBoxes[6] = CheckBox6;
  CheckBoxes[7] = CheckBox7;
  CheckBoxes[8] = CheckBox8;
  forms::Application.OnMessage = [this](MSG& msg, bool& handled) { AppMessage(msg, handled); };
  forms::Application.OnMinimize = [this](TObject* sender) { AppMinimize(sender); };
  TrayIcon(NIM_ADD);
  LoadSettings();
}

void TForm1::FormDestroy(TObject*) {
  UnregisterActive(HotKeys, hotKeyService_);
  SaveSettings();
}

void TForm1::AppMessage(MSG& Msg, bool& Handled) {
  if (Msg.message != WM_HOTKEY) return;
  HotKeyPressed(static_cast<std::uint32_t>(Msg.wParam));
  Handled = true;
}

void TForm1::HotKeyPressed(std::uint32_t id) {
  forms::TButton* const buttons[kHotKeyCount + 1] = {nullptr, Button1, Button2, Button3, Button4,
                                                     Button5, Button6, Button7, Button8};
  if (id >= 1 && id <= static_cast<std::uint32_t>(kHotKeyCount)) buttons[id]->Click();
}

void TForm1::AppMinimize(TObject*) {
  TrayIcon(NIM_ADD);
  forms::Application.Restore();
  Timer.SetEnabled(false);
  Hide();
}

void TForm1::SendCommand(std::uint32_t command) {
  SendMessageA(WinampWnd, kPlayerCommandMessage, command, 0);
}

void TForm1::Button1Click(TObject*) { SendCommand(PC_PREVIOUS); }
void TForm1::Button2Click(TObject*) { SendCommand(PC_PLAY); }
void TForm1::Button3Click(TObject*) { SendCommand(PC_PAUSE); }
void TForm1::Button4Click(TObject*) { SendCommand(PC_STOP); }
void TForm1::Button5Click(TObject*) { SendCommand(PC_NEXT); }
void TForm1::Button6Click(TObject*) { SendCommand(PC_OPENFILES); }
void TForm1::Button7Click(TObject*) { SendCommand(PC_VOLUMEUP); }
void TForm1::Button8Click(TObject*) { SendCommand(PC_VOLUMEDOWN); }

namespace {

bool IsHotKeyId(int id) { return id >= 1 && id <= kHotKeyCount; }

// The key fields of the main window by hot-key id, for the load.
struct KeyFields {
  explicit KeyFields(const TForm1& form)
      : Edits{EditControl(*form.Edit1), EditControl(*form.Edit2), EditControl(*form.Edit3),
              EditControl(*form.Edit4), EditControl(*form.Edit5), EditControl(*form.Edit6),
              EditControl(*form.Edit7), EditControl(*form.Edit8)} {
    for (int id = 1; id <= kHotKeyCount; ++id) Table[static_cast<std::size_t>(id)] = &Edits[id - 1];
  }
  EditControl Edits[kHotKeyCount];
  HotKeyFields Table{};
};

// The check boxes of the CheckBoxes table.
struct KeyBoxes {
  KeyBoxes()
      : Boxes{CheckBoxControl(*CheckBoxes[1]), CheckBoxControl(*CheckBoxes[2]), CheckBoxControl(*CheckBoxes[3]),
              CheckBoxControl(*CheckBoxes[4]), CheckBoxControl(*CheckBoxes[5]), CheckBoxControl(*CheckBoxes[6]),
              CheckBoxControl(*CheckBoxes[7]), CheckBoxControl(*CheckBoxes[8])} {
    for (int id = 1; id <= kHotKeyCount; ++id) Table[static_cast<std::size_t>(id)] = &Boxes[id - 1];
  }
  CheckBoxControl Boxes[kHotKeyCount];
  HotKeyBoxes Table{};
};

}  // namespace

// The event's own Key is left alone: the read-only field's default processing goes on with it.
void TForm1::EditKeyDown(TObject* Sender, std::uint16_t& Key, forms::TShiftState Shift) {
  auto* edit = static_cast<forms::TEdit*>(Sender);
  const int id = edit->Tag;
  if (!IsHotKeyId(id) || !CheckBoxes[id]) return;
  EditControl field(*edit);
  CheckBoxControl box(*CheckBoxes[id]);
  CaptureKey(HotKeys, hotKeyService_, id, Key, Shift, field, box);
}

void TForm1::CheckBoxClick(TObject* Sender) {
  auto* checkBox = static_cast<forms::TCheckBox*>(Sender);
  const int id = checkBox->Tag;
  if (!IsHotKeyId(id)) return;
  CheckBoxControl box(*checkBox);
  ToggleHotKey(HotKeys, hotKeyService_, id, box);
}

void TForm1::LoadSettings() {
  const std::optional<SettingsRecord> record = ReadSettingsRecord();
  if (!record) return;
  KeyBoxes boxes;
  KeyFields fields(*this);
  ApplySettings(*record, HotKeys, boxes.Table, fields.Table);
}

void TForm1::SaveSettings() {
  KeyBoxes boxes;
  WriteSettingsRecord(EncodeSettings(CollectSettings(HotKeys, boxes.Table)));
}

void TForm1::TimerTimer(TObject*) {
  WinampWnd = reinterpret_cast<HWND>(PollStatus(player_, *this, Label3->Tag));
}

void TForm1::Label3Click(TObject*) { Label3->Tag = Label3->Tag != 0 ? 0 : 1; }

void TForm1::SetLabel(StatusLabel label, const std::string& text) {
  forms::TLabel* target = nullptr;
  switch (label) {
    case StatusLabel::Label2: target = Label2; break;
    case StatusLabel::Label3: target = Label3; break;
    case StatusLabel::Label4: target = Label4; break;
    case StatusLabel::Label5: target = Label5; break;
    case StatusLabel::Label6: target = Label6; break;
  }
  if (target) target->SetCaption(text);
}

void TForm1::TrayIcon(DWORD message) {
  NotifyTrayIcon(message, Handle(), TRAY_ICON_ID, WM_TRAYICON, forms::Application.Icon);
  if (message == NIM_ADD) trayIconPresent_ = true;
  if (message == NIM_DELETE) trayIconPresent_ = false;
}

// A new notification area has none of the old icons: put ours back where it belongs.
void TForm1::TaskbarCreated() {
  if (trayIconPresent_) TrayIcon(NIM_ADD);
}

void TForm1::ConfigClick(TObject*) {
  TrayIcon(NIM_DELETE);
  Timer.SetEnabled(true);
  Show();
}

void TForm1::ExitClick(TObject*) {
  TrayIcon(NIM_DELETE);
  Close();
}

void TForm1::About1Click(TObject*) { AboutKerv->ShowModal(); }

LRESULT TForm1::TrayMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (static_cast<std::uint32_t>(lParam)) {
    case WM_LBUTTONUP:
      Config->Click();
      break;
    case WM_RBUTTONUP: {
      POINT cursor{};
      if (GetCursorPos(&cursor)) {
        TrayPopup.PopupComponent = this;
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
  switch (message) {
    case WM_RESTOREAPP:
      return RestoreMessage(message, wParam, lParam);
    case WM_TRAYICON:
      return TrayMessage(message, wParam, lParam);
    case WM_HOTKEY:
      HotKeyPressed(static_cast<std::uint32_t>(wParam));
      return 0;
    default:
      return TForm::WndProc(message, wParam, lParam);
  }
}

}  // namespace mirrowen
