#pragma once
// The demo player's state and rules: playlist, play state, clock, volume, the answers to the
// queries and the window text, with the overrides a test script sets. No window system here.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Playlist.h"
#include "ScriptProtocol.h"
#include "StartOptions.h"

namespace demoplayer {

inline constexpr std::int32_t kMaxVolume = 255;
inline constexpr std::int32_t kVolumeStep = 4;
inline constexpr std::int32_t kVersionAnswer = 0x5092;  // WM_USER 0: the version, 5.9.2
inline constexpr const char* kEmptyPlaylistText = "Winamp 5.9.2 Build 10042";
inline constexpr const char* kImitationEmptyText = "Winamp v1.x";

class PlayerModel {
 public:
  PlayerModel(std::vector<Track> playlist, const StartOptions& options);

  // Whether the player answers this WM_COMMAND id with its modal file dialog: Open File(s), and
  // Play on an empty playlist.
  bool OpensDialog(std::uint32_t id) const;
  // Carries out a WM_COMMAND id; ids it does not know change nothing. True when the
  // window text or the shown state may have changed.
  bool Command(std::uint32_t id);
  // Moves the clock on by elapsedMs while playing; past a track's end it goes to the next one,
  // past the last one it stops. True when the track changed.
  bool Advance(std::int64_t elapsedMs);

  // The scrolling title: on or off, and held at one step (nullopt: it moves on with StepScroll).
  void SetScroll(bool on, std::optional<std::int32_t> heldStep);
  void SetNumbered(bool numbered) { numbered_ = numbered; }
  // One 200 ms step of a running scroll; true when the text changed.
  bool StepScroll();
  bool Scrolling() const { return scroll_; }
  bool Imitation() const { return imitation_; }

  // The answer to a WM_USER query: a test's override when one is set, else the built-in one.
  std::int32_t Answer(std::int32_t queryId, std::int32_t argument) const;
  std::int32_t BuiltInAnswer(std::int32_t queryId, std::int32_t argument) const;
  void SetAnswer(std::int32_t queryId, std::int32_t argument, std::int32_t value);
  void ClearAnswers() { overrides_.clear(); }
  std::size_t OverrideCount() const { return overrides_.size(); }

  // The window text: a test's fixed text, or the caption (AutoText) as the scroll shows it. A
  // fixed text is set in the ANSI code page, or as Unicode (FixedWideText).
  std::string WindowText() const;
  // "N. Title - Winamp", with " [Paused]" or " [Stopped]", without "N. " when the number is off.
  std::string AutoText() const;
  void SetFixedText(std::string text) {
    fixedText_ = std::move(text);
    fixedWideText_.reset();
  }
  void SetFixedWideText(std::u16string text) {
    fixedWideText_ = std::move(text);
    fixedText_.reset();
  }
  void ClearFixedText() {
    fixedText_.reset();
    fixedWideText_.reset();
  }
  bool HasFixedText() const { return fixedText_.has_value() || fixedWideText_.has_value(); }
  const std::optional<std::u16string>& FixedWideText() const { return fixedWideText_; }

  // What WM_GETTEXTLENGTH reports for a text of realLength characters.
  std::int64_t ReportedLength(std::int64_t realLength) const;
  void SetLengthReport(LengthMode mode, std::int32_t value);

  PlayState State() const { return state_; }
  std::int32_t TrackIndex() const { return track_; }
  std::int32_t PositionMs() const { return positionMs_; }
  std::int32_t Volume() const { return volume_; }
  std::uint32_t OpenFilesCount() const { return openFiles_; }
  bool ClockRunning() const { return clockRunning_; }
  const Track* CurrentTrack() const;
  std::int32_t TrackCount() const { return static_cast<std::int32_t>(playlist_.size()); }

 private:
  void GoToTrack(std::int32_t index);
  // Previous and Next: nothing at either end of the list; from paused they start playing.
  bool Step(std::int32_t by);

  std::vector<Track> playlist_;
  PlayState state_;
  bool clockRunning_;
  std::int32_t track_ = 0;
  std::int32_t positionMs_ = 0;
  std::int32_t volume_ = 200;
  std::uint32_t openFiles_ = 0;
  std::int32_t emptyListPosition_ = 0;  // -1 once Next or Previous was asked of an empty list
  bool imitation_;
  bool numbered_;
  bool scroll_;
  std::optional<std::int32_t> heldStep_;
  std::int32_t scrollStep_ = 0;
  std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> overrides_;
  std::optional<std::string> fixedText_;
  std::optional<std::u16string> fixedWideText_;
  LengthMode lengthMode_ = LengthMode::kReal;
  std::int32_t lengthValue_ = 0;
};

}  // namespace demoplayer
