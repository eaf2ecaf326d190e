#include "status/StatusText.h"

namespace mirrowen {
namespace {

// The player's answers are 32-bit and may be anything; arithmetic on them is done in 64 bits so
// that INT32_MIN and INT32_MAX give plain numbers instead of overflow.
std::string TwoDigitsAtLeast(std::int64_t value) {
  std::string text = std::to_string(value);
  if (text.size() == 1) text.insert(0, 1, '0');
  return text;
}

}  // namespace

std::string StreamLine(std::int32_t sampleRate, std::int32_t bitRate, std::int32_t channels) {
  std::string line = std::to_string(bitRate);
  line += " kbps ";
  line += std::to_string(sampleRate);
  line += " kHz ";
  line += channels == 2 ? "Stereo" : "Mono";
  return line;
}

std::string PlaylistLine(std::int32_t listLength, std::int32_t listPosition) {
  std::string line = std::to_string(std::int64_t{listPosition} + 1);
  line += " / ";
  line += std::to_string(listLength);
  return line;
}

std::optional<std::string> TimeText(std::int32_t lengthSeconds, std::int32_t positionMs,
                                    std::int32_t timeMode) {
  if (lengthSeconds == -1 || positionMs == -1) return std::nullopt;
  // Integer division truncates toward zero, so a negative value keeps its sign in both parts.
  const std::int64_t seconds = std::int64_t{positionMs} / 1000;
  const bool elapsed = timeMode == 0;
  const std::int64_t value = elapsed ? seconds : std::int64_t{lengthSeconds} - seconds;
  const std::int64_t minutes = value / 60;
  const std::int64_t rest = value - 60 * minutes;
  std::string text = elapsed ? " " : "-";
  text += TwoDigitsAtLeast(minutes);
  text += ':';
  text += TwoDigitsAtLeast(rest);
  return text;
}

std::string TrackTitle(const std::string& windowText) {
  // Positions as signed numbers, -1 for "not found", so both rules read as plain comparisons.
  const auto position = [](std::size_t found) {
    return found == std::string::npos ? std::int64_t{-1} : static_cast<std::int64_t>(found);
  };
  const std::int64_t dot = position(windowText.find('.'));
  const std::int64_t suffix = position(windowText.find(" - Winamp"));
  // No suffix, or nothing between the dot (or the start) and the suffix: show the text whole.
  if (suffix == -1 || suffix <= dot + 1) return windowText;
  return windowText.substr(static_cast<std::size_t>(dot + 1),
                           static_cast<std::size_t>(suffix - dot - 1));
}

}  // namespace mirrowen
