#include "StartOptions.h"

#include <optional>
#include <sstream>

namespace demoplayer {
namespace {

std::optional<std::int32_t> ParseNonNegative(const std::string& text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  std::int32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool StartsWith(const std::string& word, const char* prefix, std::string* rest) {
  const std::string p(prefix);
  if (word.compare(0, p.size(), p) != 0) return false;
  *rest = word.substr(p.size());
  return true;
}

}  // namespace

StartOptions ParseStartOptions(const std::string& commandLine) {
  StartOptions options;
  std::istringstream words(commandLine);
  std::string word;
  std::string rest;
  while (words >> word) {
    if (word == "--playing") {
      options.state = PlayState::kPlaying;
    } else if (word == "--paused") {
      options.state = PlayState::kPaused;
    } else if (word == "--stopped") {
      options.state = PlayState::kStopped;
    } else if (word == "--fixed-clock") {
      options.clockRunning = false;
    } else if (word == "--empty") {
      options.emptyPlaylist = true;
    } else if (word == "--stream") {
      options.stream = true;
    } else if (word == "--scroll") {
      options.scroll = true;
    } else if (word == "--no-number") {
      options.numbered = false;
    } else if (word == "--imitation") {
      options.imitation = true;
    } else if (StartsWith(word, "--dialog-ms=", &rest)) {
      if (auto value = ParseNonNegative(rest)) options.dialogMs = *value;
    } else if (StartsWith(word, "--track=", &rest)) {
      if (auto value = ParseNonNegative(rest)) options.track = *value;
    } else if (StartsWith(word, "--position=", &rest)) {
      if (auto value = ParseNonNegative(rest)) options.positionMs = *value;
    }
  }
  return options;
}

}  // namespace demoplayer
