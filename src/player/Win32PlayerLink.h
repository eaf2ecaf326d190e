#pragma once
// The player link on the window manager: lookup by class, queries by message with a short
// time-out so that a hung player cannot freeze the program.
#include "player/PlayerLink.h"

namespace mirrowen {

class Win32PlayerLink : public PlayerLink {
 public:
  static constexpr unsigned kQueryTimeoutMs = 100;
  static constexpr unsigned kCommandTimeoutMs = 1000;

  PlayerWindow FindPlayer() override;
  bool IsPlayer(PlayerWindow window) override;
  std::optional<std::int32_t> Query(PlayerWindow window, std::int32_t argument, std::int32_t queryId) override;
  std::int32_t TextLength(PlayerWindow window) override;
  std::u16string ReadText(PlayerWindow window, std::size_t bufferSize) override;
  std::uint32_t ProcessOf(PlayerWindow window) override;
  void AllowForeground(std::uint32_t process) override;
  // Sends the command (WM_COMMAND, lParam 0) and waits for the player to take it, at most
  // kCommandTimeoutMs, and not at all once the system counts the player hung. A command the
  // player has not taken by then is withdrawn, so it never arrives late.
  bool Command(PlayerWindow window, std::uint32_t command) override;
  bool CommandWithoutWaiting(PlayerWindow window, std::uint32_t command) override;
  bool LastSendRefused() override { return refused_; }

 private:
  // Notes the outcome of a send that failed; true when it got no answer.
  bool NoAnswer(std::uint32_t lastError);
  bool refused_ = false;
};

}  // namespace mirrowen
