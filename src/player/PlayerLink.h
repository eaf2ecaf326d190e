#pragma once
// What the status poll and the commands need of the player, so that both can run against a fake.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace mirrowen {

// A player window handle as a number; 0 means no window.
using PlayerWindow = std::uintptr_t;

class PlayerLink {
 public:
  virtual ~PlayerLink() = default;
  // The top-level window of the player's class, or 0.
  virtual PlayerWindow FindPlayer() = 0;
  // Whether the window still exists and is of the player's class; sends no message.
  virtual bool IsPlayer(PlayerWindow window) = 0;
  // One query; nullopt when the player did not answer in time (it counts as hung).
  virtual std::optional<std::int32_t> Query(PlayerWindow window, std::int32_t argument, std::int32_t queryId) = 0;
  // The length of the window's text in UTF-16 code units; 0 for none.
  virtual std::int32_t TextLength(PlayerWindow window) = 0;
  // The window's text as the system holds it, UTF-16, at most bufferSize - 1 units of it.
  virtual std::u16string ReadText(PlayerWindow window, std::size_t bufferSize) = 0;
  // The id of the process that owns the window; 0 when it is gone.
  virtual std::uint32_t ProcessOf(PlayerWindow window) = 0;
  // Lets the process bring a window of its own to the front, as the program the user just used may.
  virtual void AllowForeground(std::uint32_t process) = 0;
  // One command; false when the player did not take it in time (it counts as hung).
  virtual bool Command(PlayerWindow window, std::uint32_t command) = 0;
  // One command handed to the player without waiting for it to be carried out; false when it
  // could not be handed over.
  virtual bool CommandWithoutWaiting(PlayerWindow window, std::uint32_t command) = 0;
  // Whether the last query or command that got no answer was refused by the system, not left
  // unanswered: the player runs elevated above us, and the system blocks our messages to it.
  virtual bool LastSendRefused() { return false; }
};

// Whether a send to the player that failed with this last error got no answer: a time-out
// (1460), a refusal (5, from a player that runs elevated above us) or no error at all (a window
// the system counts hung, skipped at once). Any other failure, a closed window's (1400) among
// them, answers 0, as a plain send would.
constexpr bool SendWasRefused(std::uint32_t lastError) { return lastError == 5; }

constexpr bool SendGotNoAnswer(std::uint32_t lastError) {
  constexpr std::uint32_t kTimeout = 1460, kAccessDenied = 5;
  return lastError == 0 || lastError == kTimeout || lastError == kAccessDenied;
}

// Whether the player may open a dialog on this command (Open File(s), Play), so that its process
// must be let come to the front first.
bool CommandMayOpenADialog(std::uint32_t command);

// A button's or hot key's command to the player's window, or nowhere when there is none. Before a
// command that may open a dialog, the player's process may come to the front. A command that
// does open one (Open File(s) always, Play on an empty playlist) is handed over without waiting
// once the player has answered a query, so that nothing waits for the dialog to close; every
// other one is sent and waited for. False when there is no player or it did not answer or take the command in time.
bool SendPlayerCommand(PlayerLink& player, PlayerWindow window, std::uint32_t command);

}  // namespace mirrowen
