#pragma once
// A player Mirrowen shows and drives: the window of the player's class, or the system's current
// media session. The poll, the buttons, the hot keys and mirrowenctl go through it, in the
// source order (PlayerSource.h). Platform-free.
#include <cstdint>

#include "player/PlayerSource.h"
#include "status/StatusPoll.h"

namespace mirrowen {

class Source {
 public:
  virtual ~Source();
  // Whether the source has a player now; quick, it never waits on the player.
  virtual bool Available() = 0;
  // One tick of the status panel for this source.
  virtual void Show(StatusView& view, std::int32_t timeMode) = 0;
  // A player command (PlayerProtocol.h); false when nothing took it.
  virtual bool Command(std::uint32_t command) = 0;
};

// The window player, wrapped: the poll and the command as they are for the window.
class WindowPlayerSource : public Source {
 public:
  explicit WindowPlayerSource(PlayerLink& player) : player_(player) {}
  bool Available() override { return player_.FindPlayer() != 0; }
  void Show(StatusView& view, std::int32_t timeMode) override { window_ = PollStatus(player_, view, timeMode); }
  bool Command(std::uint32_t command) override {
    window_ = CommandTarget(player_, window_);
    return SendPlayerCommand(player_, window_, command);
  }
  // The window the last tick or command found; 0 for none.
  PlayerWindow Window() const { return window_; }

 private:
  PlayerLink& player_;
  PlayerWindow window_ = 0;
};

// The source a tick or command goes to: the session only while no player window runs; the
// window player otherwise, and also when there is neither (its poll shows "no player").
Source& SourceInOrder(Source& window, Source& session);

// One tick over the sources in their order; the source shown (None when neither has a player).
PlayerSource PollSources(WindowPlayerSource& window, Source& session, StatusView& view, std::int32_t timeMode);

}  // namespace mirrowen
