/*
 * Keeps the demo player's state and applies its rules: commands and elapsed time change the track,
 * position and play state, and the query answers and the caption are worked out from them on
 * request. What a test has fixed is kept beside that state and looked at first, so clearing it
 * brings the live values back. With an empty playlist there is no current track, and the methods
 * check for that before they index the list.
 */
#include "PlayerModel.h"

#include <algorithm>

#include "player/PlayerProtocol.h"

namespace demoplayer {

using namespace mirrowen;

namespace {

constexpr const char* kScrollSeparator = " *** ";

// Step p of the scroll of caption: "caption from p on, ' *** ', caption" while p is inside it,
// then " *** " from its (p - length)-th character on, the caption and " *** ".
std::string ScrollForm(const std::string& caption, std::int32_t step) {
  const auto length = static_cast<std::int32_t>(caption.size());
  // step must already lie from 0 to length + 2, as WindowText makes sure. For a caption of 10
  // characters, step 12 begins with the separator from its character 2 on, "** ", followed by the
  // caption.
  if (step < length) return caption.substr(static_cast<std::size_t>(step)) + kScrollSeparator + caption;
  return std::string(kScrollSeparator).substr(static_cast<std::size_t>(step - length)) + caption + kScrollSeparator;
}

}  // namespace

PlayerModel::PlayerModel(std::vector<Track> playlist, const StartOptions& options)
    : playlist_(std::move(playlist)),
      state_(options.state),
      clockRunning_(options.clockRunning),
      imitation_(options.imitation),
      numbered_(options.numbered),
      scroll_(options.scroll) {
  // Comes before the checks below, so a list emptied by option and one that was passed in empty
  // end the same way: stopped, at track 0 and position 0.
  if (options.emptyPlaylist) playlist_.clear();
  if (playlist_.empty()) {
    state_ = PlayState::kStopped;  // nothing to play
    return;
  }
  // An index out of range picks the nearest track; this needs the list to be non-empty, as the
  // return above ensures.
  track_ = std::clamp(options.track, 0, TrackCount() - 1);
  if (options.stream) playlist_[static_cast<std::size_t>(track_)] = BuiltInStream();
  const std::int32_t length = playlist_[static_cast<std::size_t>(track_)].lengthSeconds;
  positionMs_ = std::max(options.positionMs, 0);
  // The start position may equal the length. The first Advance that counts then moves on to the
  // next track.
  if (length != kStreamLength) positionMs_ = std::min(positionMs_, length * 1000);
}

const Track* PlayerModel::CurrentTrack() const {
  return playlist_.empty() ? nullptr : &playlist_[static_cast<std::size_t>(track_)];
}

void PlayerModel::GoToTrack(std::int32_t index) {
  // Needs a non-empty playlist: with none the upper bound would be -1, below the lower one.
  track_ = std::clamp(index, 0, TrackCount() - 1);
  positionMs_ = 0;
}

bool PlayerModel::Step(std::int32_t by) {
  const std::int32_t index = track_ + by;
  // At either end the track, its position and a pause stay as they are; there is no wrap to the
  // other end.
  if (index < 0 || index >= TrackCount()) return false;
  GoToTrack(index);
  if (state_ == PlayState::kPaused) state_ = PlayState::kPlaying;
  return true;
}

bool PlayerModel::OpensDialog(std::uint32_t id) const {
  return id == PC_OPENFILES || (id == PC_PLAY && playlist_.empty());
}

bool PlayerModel::Command(std::uint32_t id) {
  if (id == PC_OPENFILES) {
    ++openFiles_;  // the dialog is the window's; no file is ever added
    return true;
  }
  if (id == PC_VOLUMEUP || id == PC_VOLUMEDOWN) {
    // The clamp cuts the last step short: from 254, one step up gives 255, not 258. This stands
    // before the check for an empty playlist, so the volume works without a track.
    volume_ = std::clamp(volume_ + (id == PC_VOLUMEUP ? kVolumeStep : -kVolumeStep), 0, kMaxVolume);
    return true;
  }
  if (playlist_.empty()) {
    // Remembered because a later PQ_LISTPOS on the empty list answers with it.
    if (id == PC_NEXT || id == PC_PREVIOUS) emptyListPosition_ = -1;
    return false;
  }
  switch (id) {
    case PC_PLAY:
      // From pause it resumes; otherwise it starts the track from its beginning.
      if (state_ != PlayState::kPaused) positionMs_ = 0;
      state_ = PlayState::kPlaying;
      return true;
    case PC_PAUSE:
      if (state_ == PlayState::kPlaying) {
        state_ = PlayState::kPaused;
      } else if (state_ == PlayState::kPaused && !imitation_) {
        state_ = PlayState::kPlaying;  // an imitating player's Pause never resumes
      }
      return true;
    case PC_STOP:
      // The track is kept, so a later Play starts the same one again.
      state_ = PlayState::kStopped;
      positionMs_ = 0;
      return true;
    case PC_PREVIOUS:
      return Step(-1);
    case PC_NEXT:
      return Step(+1);
    default:
      return false;
  }
}

bool PlayerModel::Advance(std::int64_t elapsedMs) {
  if (state_ != PlayState::kPlaying || !clockRunning_ || playlist_.empty() || elapsedMs <= 0) return false;
  bool changed = false;
  // The sum is 64-bit and one call counts for at most a day, so a long gap cannot overflow it. The
  // loop then carries the time across tracks: 9,900 ms into a 10 s track, 300 ms more gives 200 ms
  // into the next.
  std::int64_t position = positionMs_ + std::min<std::int64_t>(elapsedMs, 24LL * 3600 * 1000);
  for (;;) {
    if (CurrentTrack()->lengthSeconds == kStreamLength) {
      position = std::min<std::int64_t>(position, INT32_MAX);  // a stream plays on
      break;
    }
    const std::int64_t length = std::int64_t{CurrentTrack()->lengthSeconds} * 1000;
    if (position < length) break;
    if (track_ + 1 >= TrackCount()) {
      // Past the end of the list, without Repeat, the player stops.
      state_ = PlayState::kStopped;
      position = 0;
      changed = true;
      break;
    }
    // Subtract before GoToTrack, while length still belongs to the finished track. GoToTrack sets
    // the position to 0, and the carried rest is stored after the loop.
    position -= length;
    GoToTrack(track_ + 1);
    changed = true;
  }
  positionMs_ = static_cast<std::int32_t>(position);
  return changed;
}

std::int32_t PlayerModel::Answer(std::int32_t queryId, std::int32_t argument) const {
  // The key is the pair of query and argument, so an override for one argument leaves the same
  // query with another argument to the built-in answer.
  auto found = overrides_.find({queryId, argument});
  return found != overrides_.end() ? found->second : BuiltInAnswer(queryId, argument);
}

std::int32_t PlayerModel::BuiltInAnswer(std::int32_t queryId, std::int32_t argument) const {
  const Track* track = CurrentTrack();
  switch (queryId) {
    case 0:
      return kVersionAnswer;
    case PQ_STATUS:
      // An imitating player keeps saying "playing" while it is paused.
      if (imitation_ && state_ == PlayState::kPaused) return kStatusPlaying;
      // The numbers of PlayState are themselves the answers, so renumbering the enum would change
      // what callers receive.
      return static_cast<std::int32_t>(state_);
    case PQ_TIME:
      if (track == nullptr || (argument != 0 && argument != 1)) return -1;
      // Argument 1 gives seconds and is answered while stopped too; argument 0 gives milliseconds
      // and is -1 while stopped.
      if (argument == 1) return track->lengthSeconds;
      return state_ == PlayState::kStopped ? -1 : positionMs_;
    case PQ_LISTLENGTH:
      return TrackCount();
    case PQ_LISTPOS:
      if (imitation_) return 0;  // it never sets the position
      return track == nullptr ? emptyListPosition_ : track_;
    case PQ_INFO:
      if (track == nullptr) return 0;
      switch (argument) {
        // A rate of 44100 Hz is answered as 44, or as 44100 by an imitating player.
        case 0: return imitation_ ? track->sampleRateHz : track->sampleRateHz / 1000;
        case 1: return track->bitRateKbps;
        case 2: return track->channels;
        default: return 0;
      }
    default:
      return 1;  // the player's answer to a query it does not know
  }
}

void PlayerModel::SetAnswer(std::int32_t queryId, std::int32_t argument, std::int32_t value) {
  overrides_[{queryId, argument}] = value;
}

std::string PlayerModel::AutoText() const {
  const Track* track = CurrentTrack();
  if (track == nullptr) return imitation_ ? kImitationEmptyText : kEmptyPlaylistText;
  std::string text = numbered_ ? std::to_string(track_ + 1) + ". " : "";
  text += track->title + " - Winamp";
  // An imitating player's caption does not tell paused or stopped from playing.
  if (imitation_) return text;
  if (state_ == PlayState::kPaused) text += " [Paused]";
  if (state_ == PlayState::kStopped) text += " [Stopped]";
  return text;
}

std::string PlayerModel::WindowText() const {
  // A fixed text is returned whole, without scrolling. A fixed Unicode text is not looked at here:
  // the caller has to ask FixedWideText first.
  if (fixedText_) return *fixedText_;
  const std::string caption = AutoText();
  if (!scroll_) return caption;
  const auto steps = static_cast<std::int32_t>(caption.size()) + 3;
  const std::int32_t step = heldStep_ ? *heldStep_ : scrollStep_;
  // Wraps the step into the range ScrollForm needs, also when it is negative or the caption has
  // become shorter. With 13 steps, -1 becomes 12 and 13 becomes 0.
  return ScrollForm(caption, ((step % steps) + steps) % steps);
}

void PlayerModel::SetScroll(bool on, std::optional<std::int32_t> heldStep) {
  scroll_ = on;
  heldStep_ = heldStep;
  // A scroll that is switched on or released from a held step starts again from the whole caption.
  scrollStep_ = 0;
}

bool PlayerModel::StepScroll() {
  if (!scroll_ || heldStep_ || fixedText_ || fixedWideText_) return false;
  // The number of steps follows the present caption, which changes with the track and the play
  // state.
  const auto steps = static_cast<std::int32_t>(AutoText().size()) + 3;
  scrollStep_ = (scrollStep_ + 1) % steps;
  return true;
}

std::int64_t PlayerModel::ReportedLength(std::int64_t realLength) const {
  switch (lengthMode_) {
    case LengthMode::kFixed: return lengthValue_;
    // With an offset of -5 a real length of 30 is reported as 25. The sum is 64-bit and may go
    // below 0; fitting it to the message result is left to the caller.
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
