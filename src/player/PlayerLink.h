#pragma once
// What the status poll needs of the player, so that the poll can run against a fake.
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
  // One query; nullopt when the player did not answer in time (it counts as hung).
  virtual std::optional<std::int32_t> Query(PlayerWindow window, std::int32_t argument, std::int32_t queryId) = 0;
  // The length of the window's text in UTF-16 code units; 0 for none.
  virtual std::int32_t TextLength(PlayerWindow window) = 0;
  // The window's text as the system holds it, UTF-16, at most bufferSize - 1 units of it.
  virtual std::u16string ReadText(PlayerWindow window, std::size_t bufferSize) = 0;
};

}  // namespace mirrowen
