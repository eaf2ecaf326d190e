#pragma once
// The main window: status panel, the eight action rows, the timer that polls the player, the
// tray icon and its menu.
#include <windows.h>

#include <cstdint>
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
#include "hotkeys/Win32HotKeyService.h"
#include "player/Win32PlayerLink.h"
#include "ui/StatusPoll.h"

namespace mirrowen {

using forms::TObject;

// Private messages of the main window.
inline constexpr UINT WM_RESTOREAPP = WM_APP + 100;  // 0x8064, from a second start
inline constexpr UINT WM_TRAYICON = WM_APP + 104;    // 0x8068, the tray icon's callback
inline constexpr UINT TRAY_ICON_ID = 1008;

class TForm1 : public forms::TForm, public StatusView {
 public:
  TForm1();

  forms::TGroupBox* GroupBox1 = nullptr;
  forms::TLabel* Label6 = nullptr;
  forms::TLabel* Label3 = nullptr;
  forms::TLabel* Label5 = nullptr;
  forms::TLabel* Label2 = nullptr;
  forms::TLabel* Label1 = nullptr;
  forms::TLabel* Label4 = nullptr;
  forms::TButton* Button1 = nullptr;
  forms::TButton* Button2 = nullptr;
  forms::TButton* Button3 = nullptr;
  forms::TButton* Button4 = nullptr;
  forms::TButton* Button5 = nullptr;
  forms::TButton* Button6 = nullptr;
  forms::TButton* Button7 = nullptr;
  forms::TButton* Button8 = nullptr;
  forms::TEdit* Edit1 = nullptr;
  forms::TEdit* Edit2 = nullptr;
  forms::TEdit* Edit3 = nullptr;
  forms::TEdit* Edit4 = nullptr;
  forms::TEdit* Edit5 = nullptr;
  forms::TEdit* Edit6 = nullptr;
  forms::TEdit* Edit7 = nullptr;
  forms::TEdit* Edit8 = nullptr;
  forms::TCheckBox* CheckBox1 = nullptr;
  forms::TCheckBox* CheckBox2 = nullptr;
  forms::TCheckBox* CheckBox3 = nullptr;
  forms::TCheckBox* CheckBox4 = nullptr;
  forms::TCheckBox* CheckBox5 = nullptr;
  forms::TCheckBox* CheckBox6 = nullptr;
  forms::TCheckBox* CheckBox7 = nullptr;
  forms::TCheckBox* CheckBox8 = nullptr;
  forms::TGroupBox* GroupBox2 = nullptr;
  forms::TTimer Timer;
  forms::TPopupMenu TrayPopup;
  forms::TMenuItem* About1 = nullptr;
  forms::TMenuItem* Config = nullptr;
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
  void CheckBoxClick(TObject* Sender);
  void TimerTimer(TObject* Sender);
  void Label3Click(TObject* Sender);
  void ConfigClick(TObject* Sender);
  void ExitClick(TObject* Sender);
  void About1Click(TObject* Sender);

  // Adds (NIM_ADD) or deletes (NIM_DELETE) the tray icon.
  void TrayIcon(DWORD message);
  void LoadSettings();
  void SaveSettings();

  void SetLabel(StatusLabel label, const std::string& text) override;

 protected:
  void Loaded() override;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  LRESULT TrayMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT RestoreMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void TaskbarCreated();
  // The action of a hot key press: ids 1 to 8 click their button, any other id does nothing.
  void HotKeyPressed(std::uint32_t id);
  void SendCommand(std::uint32_t command);
  void BindComponents();
  void PrepareGlyphLabel();

  Win32PlayerLink player_;
  Win32HotKeyService hotKeyService_{*this};
  UINT taskbarCreated_ = 0;
  bool trayIconPresent_ = false;
};

extern TForm1* Form1;
// The check box of each hot-key id; entry 0 stays null.
extern forms::TCheckBox* CheckBoxes[kHotKeyCount + 1];

}  // namespace mirrowen
