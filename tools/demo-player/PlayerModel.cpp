#include "PlayerModel.h"

#include <algorithm>

#include "player/PlayerProtocol.h"

namespace demoplayer {

using namespace mirrowen;

PlayerModel::PlayerModel(std::vector<Track> playlist, const StartOptions& options)
    : playlist_(std::move(playlist)), state_(options.state), clockRunning_(options.clockRunning) {
  if (options.emptyPlaylist) playlist_.clear();
  if (playlist_.empty()) {
    state_ = PlayState::kStopped;  // nothing to play
    return;
  }
  track_ = std::clamp(options.track, 0, TrackCount() - 1);
  positionMs_ = std::clamp(options.positionMs, 0, playlist_[track_].lengthSeconds * 1000);
}

const Track* PlayerModel::CurrentTrack() const {
  return playlist_.empty() ? nullptr : &playlist_[static_cast<std::size_t>(track_)];
}

void PlayerModel::GoToTrack(std::int32_t index) {
  const std::int32_t count = TrackCount();
  track_ = ((index % count) + count) % count;  // the list wraps both ways
  positionMs_ = 0;
}

bool PlayerModel::Command(std::uint32_t id) {
  if (id == PC_OPENFILES) {
    ++openFiles_;  // a stand-in opens no dialog; the request is only counted and shown
    return true;
  }
  if (id == PC_VOLUMEUP || id == PC_VOLUMEDOWN) {
    volume_ = std::clamp(volume_ + (id == PC_VOLUMEUP ? kVolumeStep : -kVolumeStep), 0, kMaxVolume);
    return true;
  }
  if (playlist_.empty()) return false;
  switch (id) {
    case PC_PLAY:
      // From pause it resumes; otherwise it starts the track from its beginning.
      if (state_ != PlayState::kPaused) positionMs_ = 0;
      state_ = PlayState::kPlaying;
      return true;
    case PC_PAUSE:
      if (state_ == PlayState::kPlaying) {
        state_ = PlayState::kPaused;
      } else if (state_ == PlayState::kPaused) {
        state_ = PlayState::kPlaying;
      }
      return true;
    case PC_STOP:
      state_ = PlayState::kStopped;
      positionMs_ = 0;
      return true;
    case PC_PREVIOUS:
      GoToTrack(track_ - 1);
      return true;
    case PC_NEXT:
      GoToTrack(track_ + 1);
      return true;
    default:
      return false;
  }
}

bool PlayerModel::Advance(std::int64_t elapsedMs) {
  if (state_ != PlayState::kPlaying || !clockRunning_ || playlist_.empty() || elapsedMs <= 0) return false;
  bool changed = false;
  std::int64_t position = positionMs_ + std::min<std::int64_t>(elapsedMs, 24LL * 3600 * 1000);
  for (;;) {
    const std::int64_t length = std::int64_t{CurrentTrack()->lengthSeconds} * 1000;
    if (position < length) break;
    position -= length;
    GoToTrack(track_ + 1);
    changed = true;
  }
  positionMs_ = static_cast<std::int32_t>(position);
  return changed;
}

std::int32_t PlayerModel::Answer(std::int32_t queryId, std::int32_t argument) const {
  auto found = overrides_.find({queryId, argument});
  return found != overrides_.end() ? found->second : BuiltInAnswer(queryId, argument);
}

std::int32_t PlayerModel::BuiltInAnswer(std::int32_t queryId, std::int32_t argument) const {
  const Track* track = CurrentTrack();
  switch (queryId) {
    case PQ_STATUS:
      return static_cast<std::int32_t>(state_);
    case PQ_TIME:
      if (track == nullptr || (argument != 0 && argument != 1)) return -1;
      return argument == 0 ? positionMs_ : track->lengthSeconds;
    case PQ_LISTLENGTH:
      return TrackCount();
    case PQ_LISTPOS:
      return track == nullptr ? -1 : track_;
    case PQ_INFO:
      if (track == nullptr) return 0;
      switch (argument) {
        case 0: return track->sampleRateKhz;
        case 1: return track->bitRateKbps;
        case 2: return track->channels;
        default: return 0;
      }
    default:
      return 0;  // an unknown query has no answer
  }
}

void PlayerModel::SetAnswer(std::int32_t queryId, std::int32_t argument, std::int32_t value) {
  overrides_[{queryId, argument}] = value;
}

std::string PlayerModel::AutoText() const {
  const Track* track = CurrentTrack();
  if (track == nullptr) return "Winamp";
  return std::to_string(track_ + 1) + ". " + track->title + " - Winamp";
}

std::string PlayerModel::WindowText() const { return fixedText_ ? *fixedText_ : AutoText(); }

std::int64_t PlayerModel::ReportedLength(std::int64_t realLength) const {
  switch (lengthMode_) {
    case LengthMode::kFixed: return lengthValue_;
    case LengthMode::kOffset: return realLength + lengthValue_;
    case LengthMode::kReal: break;
  }
  return realLength;
}

void PlayerModel::SetLengthReport(LengthMode mode, std::int32_t value) {
  lengthMode_ = mode;
  lengthValue_ = value;
}

}  // namespace demoplayer
