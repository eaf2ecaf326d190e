#pragma once
// Scripts a running demo player and reads back what it received. The wire format and the shared
// block are described in demo-player/ScriptProtocol.h.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "demo-player/ScriptProtocol.h"

namespace testkit {

struct PlayerCommand {
  std::uint32_t id;    // wParam of the WM_COMMAND
  std::int64_t lParam;
  std::int64_t qpc;    // QueryPerformanceCounter when the player received it
};

// A query (kind kEventQuery) or a WM_GETTEXTLENGTH (kind kEventTextLength), in order of arrival.
struct PlayerQuery {
  std::uint32_t kind;
  std::int32_t id;
  std::int32_t argument;
  std::int32_t answer;
  std::int64_t qpc;
};

// The player's own state, whatever its answers have been set to.
struct PlayerState {
  std::int32_t status;
  std::int32_t trackIndex;
  std::int32_t positionMs;
  std::int32_t volume;
  std::uint32_t openFilesCount;
};

class PlayerScript {
 public:
  PlayerScript() = default;
  PlayerScript(const PlayerScript&) = delete;
  PlayerScript& operator=(const PlayerScript&) = delete;
  PlayerScript(PlayerScript&& other) noexcept;
  PlayerScript& operator=(PlayerScript&& other) noexcept;
  ~PlayerScript();

  // Waits at most timeoutMs for the player process pid to show its window and block.
  static std::optional<PlayerScript> Attach(DWORD pid, DWORD timeoutMs = 5000);
  // The player that owns window (a top-level window of the player's class).
  static std::optional<PlayerScript> Attach(HWND window, DWORD timeoutMs = 5000);

  HWND Window() const { return window_; }
  DWORD Pid() const { return pid_; }

  // Each returns true when the player took the request (kReplyOk) within its time-out.
  bool SetAnswer(std::int32_t queryId, std::int32_t argument, std::int32_t value);
  bool ClearAnswers();
  bool SetText(const std::string& text);  // no 0 byte; empty is fine
  // The window text as Unicode, any UTF-16 units but 0 (an unpaired surrogate too).
  bool SetWideText(std::wstring_view text);
  bool AutoText();
  // WM_GETTEXTLENGTH answers value (kFixed), the real length plus value (kOffset), or the truth (kReal).
  bool SetTextLengthReport(demoplayer::LengthMode mode, std::int32_t value = 0);
  // Once: right after answering the next WM_GETTEXTLENGTH, the window text becomes text.
  bool SetTextAfterLengthQuery(const std::string& text);
  // The caption's number and the scroll (kStyle... bits); heldStep >= 0 holds the scroll at that
  // step, -1 lets it run.
  bool SetTextStyle(std::uint32_t style, std::int32_t heldStep = -1);
  // How long the player's file dialog stays open (at most kMaxFreezeMs); 0 until it is closed.
  bool SetDialogMs(DWORD ms);
  // Returns once the player's GUI thread has begun to stop for ms (at most kMaxFreezeMs).
  bool Freeze(DWORD ms);
  bool Reset();
  // A raw request with dwData = kScriptMagic: the player's reply, or nullopt when it did not answer.
  std::optional<std::int32_t> SendRaw(const void* data, DWORD size, DWORD timeoutMs = 2000) const;

  std::vector<PlayerCommand> Commands() const;
  // Commands received since the last reset, kept or not; one read of the shared block, cheap
  // enough to spin on.
  std::uint32_t CommandCount() const;
  // Entry index of the log (below CommandCount() and kCommandCapacity).
  PlayerCommand Command(std::uint32_t index) const;
  std::vector<PlayerQuery> Queries() const;  // queries and text-length events since the last reset
  std::uint32_t QueryCount() const;
  std::uint32_t QueryCount(std::int32_t queryId) const;  // over all arguments
  std::uint32_t QueryCount(std::int32_t queryId, std::int32_t argument) const;
  std::uint32_t TextLengthCount() const;
  std::uint32_t RejectedRequests() const;
  bool Frozen() const;
  bool DialogOpen() const;
  std::uint32_t DialogsShown() const;  // since the last reset
  PlayerState State() const;
  // Polls until at least count commands arrived since the last reset.
  bool WaitForCommands(std::size_t count, DWORD timeoutMs = 5000) const;

 private:
  bool Send(const std::vector<std::uint8_t>& request) const;
  void Close();

  HWND window_ = nullptr;
  DWORD pid_ = 0;
  HANDLE mapping_ = nullptr;
  const demoplayer::ScriptBlock* block_ = nullptr;
};

}  // namespace testkit
