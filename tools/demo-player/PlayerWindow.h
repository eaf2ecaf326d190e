#pragma once
// The demo player's top-level window: the player's class, its message interface, the script
// channel and a small display of its state for demos.
#include <windows.h>

#include <optional>
#include <string>

#include "PlayerModel.h"
#include "ScriptLog.h"

namespace demoplayer {

class PlayerWindow {
 public:
  explicit PlayerWindow(const StartOptions& options);
  PlayerWindow(const PlayerWindow&) = delete;
  PlayerWindow& operator=(const PlayerWindow&) = delete;
  ~PlayerWindow();

  // Creates the shared block and the window; false when the window could not be made.
  bool Create(HINSTANCE instance);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnQuery(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
  LRESULT OnCopyData(const COPYDATASTRUCT* data);
  std::int32_t ApplyRequest(const Request& request);
  void OnFreeze(DWORD ms);
  void OnTimer();
  // The player's file dialog, modal, inside the command that opens it; the dialog's loop goes on
  // answering what other programs send.
  void RunFileDialog();
  static INT_PTR CALLBACK FileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateView();
  // Brings the window text and the display in line with the model.
  void Refresh();
  void SetChildText(HWND child, const std::string& text);
  void ShowCommand(std::uint32_t id);

  PlayerModel model_;
  bool ansi_;  // an imitating player's ANSI window
  DWORD dialogMs_;
  bool dialogOpen_ = false;
  HWND window_ = nullptr;
  HANDLE mapping_ = nullptr;
  ScriptBlock* block_ = nullptr;
  ScriptLog log_{nullptr};
  std::string shownText_;
  bool shownWide_ = false;
  bool textShown_ = false;
  std::optional<std::string> textAfterLength_;
  LARGE_INTEGER lastTick_{};
  LARGE_INTEGER frequency_{};
  HWND trackLabel_ = nullptr;
  HWND timeLabel_ = nullptr;
  HWND volumeLabel_ = nullptr;
  HWND scriptLabel_ = nullptr;
  HWND commandList_ = nullptr;
};

}  // namespace demoplayer
