#pragma once
// One tick of the status poll: the order of the player queries and which labels each answer
// rewrites. Platform-free; the window shell supplies the player link and the labels.
#include <cstdint>
#include <string>

#include "player/PlayerLink.h"

namespace mirrowen {

// The status labels the poll writes, by what they show.
enum class StatusLabel { Glyph, Time, Title, Stream, Playlist };

class StatusView {
 public:
  virtual ~StatusView() = default;
  // Called for every label a branch names, changed or not; the view skips unchanged texts.
  // The title is UTF-8; the other texts are ASCII.
  virtual void SetLabel(StatusLabel label, const std::string& text) = 0;
};

// Looks the player up, queries it and writes the labels. timeMode is the time label's Tag:
// 0 elapsed, anything else remaining. Returns the window found, 0 for none (for WinampWnd).
PlayerWindow PollStatus(PlayerLink& player, StatusView& view, std::int32_t timeMode);

// The window a command goes to: the poll's window while it is still the player's, else the
// player looked up anew (0 when none runs). The poll may have stopped long ago.
PlayerWindow CommandTarget(PlayerLink& player, PlayerWindow polled);

// The time rule: asks length, then position, and writes the time the answers and the status
// answer give (TimeText). False when a query gave up.
bool ShowTime(PlayerLink& player, PlayerWindow window, StatusView& view, std::int32_t timeMode,
              std::int32_t status);

// The title cut out of the player window's text, in UTF-8; a scrolling text is first taken back
// to its caption.
std::string GetTrackTitle(PlayerLink& player, PlayerWindow window);

}  // namespace mirrowen
