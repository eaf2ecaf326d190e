#include "status/StatusText.h"

#include "player/PlayerProtocol.h"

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

// Players that imitate the real one's window give the rate in Hz; no decoder runs below 1 kHz.
std::int64_t SampleRateKhz(std::int32_t sampleRate) {
  constexpr std::int64_t kHzPerKhz = 1000;
  if (sampleRate < kHzPerKhz) return sampleRate;
  return (std::int64_t{sampleRate} + kHzPerKhz / 2) / kHzPerKhz;
}

std::string StreamLine(std::int32_t sampleRate, std::int32_t bitRate, std::int32_t channels) {
  std::string line = std::to_string(bitRate);
  line += " kbps ";
  line += std::to_string(SampleRateKhz(sampleRate));
  line += " kHz ";
  if (channels == 2) {
    line += "Stereo";
  } else if (channels >= 3) {
    line += std::to_string(channels);
    line += " ch";
  } else {
    line += "Mono";
  }
  return line;
}

// An empty playlist answers position 0 (or -1 after Next): "1 / 0" would name an entry it lacks.
std::string PlaylistLine(std::int32_t listLength, std::int32_t listPosition) {
  if (listLength == 0) return kResetPlaylistLine;
  std::string line = std::to_string(std::int64_t{listPosition} + 1);
  line += " / ";
  line += std::to_string(listLength);
  return line;
}

std::optional<std::string> TimeText(std::int32_t lengthSeconds, std::int32_t positionMs,
                                    std::int32_t timeMode, std::int32_t status) {
  // A stopped player has no position: the time of the stop would stay, also under a new title.
  if (status == kStatusStopped && positionMs == -1) return kResetTime;
  // A stream has no length for as long as it plays, so only its elapsed time is known.
  const bool stream = lengthSeconds == -1 && positionMs >= 0;
  if (positionMs == -1 || (lengthSeconds == -1 && !stream)) return std::nullopt;
  // Integer division truncates toward zero, so a negative value keeps its sign in both parts.
  const std::int64_t seconds = std::int64_t{positionMs} / 1000;
  const bool elapsed = timeMode == 0 || stream;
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
  // The playlist number: digits from the very start, then a "." (the player may leave it out, and
  // a title such as "Mr. Big" or "R.E.M." has a dot of its own).
  std::size_t digits = 0;
  while (digits < windowText.size() && windowText[digits] >= '0' && windowText[digits] <= '9') ++digits;
  const bool numbered = digits > 0 && digits < windowText.size() && windowText[digits] == '.';
  const std::size_t start = numbered ? digits + 1 : 0;
  const std::size_t suffix = windowText.find(" - Winamp");
  // No suffix, or nothing between the number (or the start) and the suffix: show the text whole.
  if (suffix == std::string::npos || suffix <= start) return windowText;
  return windowText.substr(start, suffix - start);
}

}  // namespace mirrowen
