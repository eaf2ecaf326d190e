#pragma once
// The main window: status panel, the eight action rows, the timer that polls the player, the
// tray icon and its menu.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "forms/Application.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/Edit.h"
#include "forms/Form.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/PopupMenu.h"
#include "forms/Timer.h"
#include "hotkeys/HotKeySlot.h"
#include "hotkeys/HotKeySuspension.h"
#include "hotkeys/Win32HotKeyService.h"
#include "player/Source.h"
#include "player/Win32PlayerLink.h"
#include "player/session/MediaSessionSource.h"
#include "settings/SettingsApply.h"
#include "settings/StoredOptions.h"
#include "ui/FirstStartBalloon.h"
#include "ui/FullScreenWatch.h"
#include "ui/HotKeyControls.h"
#include "status/StatusPoll.h"
#include "ui/TrayIconKeeper.h"

namespace mirrowen {

using forms::TObject;

// Private messages of the main window.
inline constexpr UINT WM_RESTOREAPP = WM_APP + 100;  // 0x8064, from a second start
inline constexpr UINT WM_TRAYICON = WM_APP + 104;    // 0x8068, the tray icon's callback
inline constexpr UINT TRAY_ICON_ID = 1008;

class TForm1 : public forms::TForm, public StatusView, private TrayShell {
 public:
  TForm1();
  ~TForm1() override;

  // One action row: the button, key field and check box of a hot-key id.
  struct ActionRow {
    forms::TButton* Button = nullptr;
    forms::TEdit* KeyField = nullptr;
    forms::TCheckBox* CheckBox = nullptr;
  };
  // The rows by hot-key id, made once from the component table; entry 0 unused. The named
  // components below are these entries.
  ActionRow Rows[kHotKeyCount + 1]{};

  forms::TGroupBox* GroupBox1 = nullptr;
  forms::TLabel* Label6 = nullptr;
  forms::TLabel* Label3 = nullptr;
  forms::TLabel* Label5 = nullptr;
  forms::TLabel* Label2 = nullptr;
  forms::TLabel* Label1 = nullptr;
  forms::TLabel* Label4 = nullptr;
  forms::TButton*& Button1 = Rows[1].Button;
  forms::TButton*& Button2 = Rows[2].Button;
  forms::TButton*& Button3 = Rows[3].Button;
  forms::TButton*& Button4 = Rows[4].Button;
  forms::TButton*& Button5 = Rows[5].Button;
  forms::TButton*& Button6 = Rows[6].Button;
  forms::TButton*& Button7 = Rows[7].Button;
  forms::TButton*& Button8 = Rows[8].Button;
  forms::TEdit*& Edit1 = Rows[1].KeyField;
  forms::TEdit*& Edit2 = Rows[2].KeyField;
  forms::TEdit*& Edit3 = Rows[3].KeyField;
  forms::TEdit*& Edit4 = Rows[4].KeyField;
  forms::TEdit*& Edit5 = Rows[5].KeyField;
  forms::TEdit*& Edit6 = Rows[6].KeyField;
  forms::TEdit*& Edit7 = Rows[7].KeyField;
  forms::TEdit*& Edit8 = Rows[8].KeyField;
  forms::TCheckBox*& CheckBox1 = Rows[1].CheckBox;
  forms::TCheckBox*& CheckBox2 = Rows[2].CheckBox;
  forms::TCheckBox*& CheckBox3 = Rows[3].CheckBox;
  forms::TCheckBox*& CheckBox4 = Rows[4].CheckBox;
  forms::TCheckBox*& CheckBox5 = Rows[5].CheckBox;
  forms::TCheckBox*& CheckBox6 = Rows[6].CheckBox;
  forms::TCheckBox*& CheckBox7 = Rows[7].CheckBox;
  forms::TCheckBox*& CheckBox8 = Rows[8].CheckBox;
  forms::TGroupBox* GroupBox2 = nullptr;
  forms::TTimer Timer;
  // Tries the tray icon again while the shell refuses it.
  forms::TTimer TrayTimer;
  forms::TPopupMenu TrayPopup;
  forms::TMenuItem* About1 = nullptr;
  forms::TMenuItem* Config = nullptr;
  forms::TMenuItem* Suspend1 = nullptr;
  forms::TMenuItem* FullScreen1 = nullptr;
  forms::TMenuItem* Exit = nullptr;

  // Indexed by hot-key id 1 to 8; entry 0 unused.
  THotKeySlot HotKeys[kHotKeyCount + 1]{};
  // The player's window as the last poll found it, or 0.
  HWND WinampWnd = nullptr;

  // Event handlers, bound by the component and menu tables.
  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void AppMessage(MSG& Msg, bool& Handled);
  void AppMinimize(TObject* Sender);
  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  void Button4Click(TObject* Sender);
  void Button5Click(TObject* Sender);
  void Button6Click(TObject* Sender);
  void Button7Click(TObject* Sender);
  void Button8Click(TObject* Sender);
  void EditKeyDown(TObject* Sender, std::uint16_t& Key, forms::TShiftState Shift);
  void EditKeyUp(TObject* Sender, std::uint16_t& Key, forms::TShiftState Shift);
  void EditExit(TObject* Sender);
  void CheckBoxClick(TObject* Sender);
  void TimerTimer(TObject* Sender);
  void Label3Click(TObject* Sender);
  void ConfigClick(TObject* Sender);
  void ExitClick(TObject* Sender);
  void About1Click(TObject* Sender);
  void Suspend1Click(TObject* Sender);
  void FullScreen1Click(TObject* Sender);

  // Adds (NIM_ADD) or deletes (NIM_DELETE) the tray icon; a refused add is tried again for a while.
  void TrayIcon(DWORD message);
  // Applies the stored record; tells what it found.
  StoredRecord LoadSettings();
  void SaveSettings();
  // Writes the record when it differs from the one last loaded or written; never during the load.
  void SaveChangedSettings();

  void SetLabel(StatusLabel label, const std::string& text) override;

 protected:
  void Loaded() override;
  void Showing() override;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  LRESULT TrayMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT RestoreMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void TaskbarCreated();
  bool ShellAnswers() override;
  TrayAnswer NotifyIcon(TrayCall call) override;
  void SetRetryTimer(bool running) override;
  // The key fields take keys alone: an input method would turn them into VK_PROCESSKEY.
  void DetachInputMethods();
  // The action of a hot key press: ids 1 to 8 click their button, any other id does nothing.
  void HotKeyPressed(std::uint32_t id);
  // Sends to the player that runs now: the poll's handle while it is still the player's window.
  void SendCommand(std::uint32_t command);
  // Lets the messages of lower-integrity programs that we answer through the system's filter.
  void AllowFilteredMessages();
  void BindComponents();
  void PrepareGlyphLabel();
  // The answer to mirrowenctl's registered message: wParam the request, the state after it.
  LRESULT SuspendMessage(WPARAM request);
  // After a change of the suspension: the registrations let go or taken back when changed is
  // true, and the menu's checks and the tray icon's look brought up to date either way.
  void SuspensionChanged(bool changed);
  void FullScreenSeen(bool fullScreen);
  HICON TrayImage();

  Win32PlayerLink player_;
  // The player window first, else the system's current media session.
  WindowPlayerSource windowSource_{player_};
  MediaSessionSource sessionSource_;
  // The rows' key fields and the CheckBoxes table's boxes as the hot-key rules see them, made
  // once the controls exist.
  EditControl keyFields_[kHotKeyCount + 1];
  CaptureField captureFields_[kHotKeyCount + 1];
  CheckBoxControl keyBoxes_[kHotKeyCount + 1];
  HotKeyFields keyFieldTable_{};
  HotKeyBoxes keyBoxTable_{};
  Win32HotKeyService hotKeyService_{*this};
  UINT taskbarCreated_ = 0;
  UINT suspendMessage_ = 0;
  HotKeySuspension suspension_;
  StoredOptions options_;
  FullScreenWatch fullScreenWatch_{*this, [this](bool fullScreen) { FullScreenSeen(fullScreen); }};
  HICON suspendedIcon_ = nullptr;  // loaded on the first suspension
  TrayIconKeeper trayIcon_{*this};
  FirstStartBalloon firstStart_;
  bool loading_ = false;
  bool inputMethodsDetached_ = false;  // done on the first show
  std::optional<SettingsRecord> savedRecord_;
};

extern TForm1* Form1;
// The check box of each hot-key id; entry 0 stays null.
extern forms::TCheckBox* CheckBoxes[kHotKeyCount + 1];

}  // namespace mirrowen
