#pragma once
// The system's current media session as a source: the worker's latest state on the panel, the
// commands handed to the worker. Where the system has no session manager it never has a player.
#include <memory>

#include "player/Source.h"
#include "player/session/MediaSessionWorker.h"

namespace mirrowen {

class MediaSessionSource : public Source {
 public:
  // Starts the worker where there is a session manager. Nothing of it is inline: the file is
  // built outside the exe's link-time optimisation (src/app/CMakeLists.txt).
  MediaSessionSource();
  ~MediaSessionSource() override;
  bool Available() override;
  void Show(StatusView& view, std::int32_t timeMode) override;
  bool Command(std::uint32_t command) override;

 private:
  std::unique_ptr<MediaSessionWorker> worker_;
};

}  // namespace mirrowen
