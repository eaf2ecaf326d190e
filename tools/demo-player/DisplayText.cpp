/*
 * Builds the lines of text that the window shows from the current state of a PlayerModel. The
 * functions read the model and keep no state, so they can be called again on each refresh and give
 * the same text until the model changes.
 */
#include "DisplayText.h"

#include "player/PlayerProtocol.h"

namespace demoplayer {

using namespace mirrowen;

std::string CommandName(std::uint32_t id) {
  const char* name = nullptr;
  switch (id) {
    case PC_PREVIOUS: name = "Previous"; break;
    case PC_PLAY: name = "Play"; break;
    case PC_PAUSE: name = "Pause"; break;
    case PC_STOP: name = "Stop"; break;
    case PC_NEXT: name = "Next"; break;
    case PC_OPENFILES: name = "Open File(s)"; break;
    case PC_VOLUMEUP: name = "Volume Up"; break;
    case PC_VOLUMEDOWN: name = "Volume Down"; break;
    // Returns at once, since the shared ending below would add the number a second time.
    default: return "Command " + std::to_string(id);
  }
  return std::string(name) + " (" + std::to_string(id) + ")";
}

std::string FormatClock(std::int64_t ms) {
  const std::int64_t seconds = ms < 0 ? 0 : ms / 1000;
  // Pads to two digits but does not cut: 3,725,000 ms is 3725 s and shows as "62:05".
  auto two = [](std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return two(seconds / 60) + ":" + two(seconds % 60);
}

std::string TrackLine(const PlayerModel& model) {
  const Track* track = model.CurrentTrack();
  if (track == nullptr) return "Playlist empty";
  // The model counts tracks from 0, the line from 1.
  return "Track " + std::to_string(model.TrackIndex() + 1) + " / " + std::to_string(model.TrackCount()) + ": " +
         track->title;
}

std::string TimeLine(const PlayerModel& model) {
  const char* state = "Stopped";
  if (model.State() == PlayState::kPlaying) state = "Playing";
  if (model.State() == PlayState::kPaused) state = "Paused";
  std::string line = state;
  if (const Track* track = model.CurrentTrack()) {
    line += "  " + FormatClock(model.PositionMs()) + " / ";
    // A stream has no length to show. The factor is 64-bit, so the product in milliseconds cannot
    // overflow.
    line += track->lengthSeconds == kStreamLength ? "live" : FormatClock(std::int64_t{track->lengthSeconds} * 1000);
  }
  if (!model.ClockRunning()) line += "  (clock held)";
  return line;
}

std::string VolumeLine(const PlayerModel& model) {
  std::string line = "Volume " + std::to_string(model.Volume()) + " / " + std::to_string(kMaxVolume);
  if (model.OpenFilesCount() > 0) line += ", Open File(s) asked " + std::to_string(model.OpenFilesCount()) + "x";
  return line;
}

std::string ScriptLine(const PlayerModel& model) {
  // A fixed title alone is enough to leave this line; the count below is then 0.
  if (model.OverrideCount() == 0 && !model.HasFixedText()) return "Answers: built in";
  std::string line = "Answers: " + std::to_string(model.OverrideCount()) + " set by a test";
  if (model.HasFixedText()) line += ", title set by a test";
  return line;
}

}  // namespace demoplayer
