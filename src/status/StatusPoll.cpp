#include "status/StatusPoll.h"

#include "player/PlayerProtocol.h"
#include "text/Utf.h"
#include "status/StatusText.h"
#include "status/TitleScroll.h"

namespace mirrowen {
namespace {

// Window texts are titles; a player that claims a longer one is not believed, so a wild length
// answer cannot make the shell allocate gigabytes five times a second.
constexpr std::int32_t kMaxTitleLength = 1 << 20;

// What a tick shows once the player stops answering: the same as for an unusable status, or why
// the system blocks our queries. No further query follows, since each one would wait out its
// time-out again.
void ShowGaveUp(PlayerLink& player, StatusView& view) {
  view.SetLabel(StatusLabel::Stream, player.LastSendRefused() ? kElevatedStreamLine : kErrorStreamLine);
  view.SetLabel(StatusLabel::Time, kResetTime);
}

bool ShowPlaylist(PlayerLink& player, PlayerWindow window, StatusView& view) {
  const std::optional<std::int32_t> length = player.Query(window, 0, PQ_LISTLENGTH);
  if (!length) return false;
  const std::optional<std::int32_t> position = player.Query(window, 0, PQ_LISTPOS);
  if (!position) return false;
  view.SetLabel(StatusLabel::Playlist, PlaylistLine(*length, *position));
  return true;
}

}  // namespace

bool ShowTime(PlayerLink& player, PlayerWindow window, StatusView& view, std::int32_t timeMode,
              std::int32_t status) {
  const std::optional<std::int32_t> length = player.Query(window, 1, PQ_TIME);
  if (!length) return false;
  const std::optional<std::int32_t> position = player.Query(window, 0, PQ_TIME);
  if (!position) return false;
  if (const std::optional<std::string> text = TimeText(*length, *position, timeMode, status)) {
    view.SetLabel(StatusLabel::Time, *text);
  }
  return true;
}

std::string GetTrackTitle(PlayerLink& player, PlayerWindow window) {
  std::int32_t length = player.TextLength(window);
  if (length < 0) length = 0;
  if (length > kMaxTitleLength) length = kMaxTitleLength;
  const std::size_t bufferSize = static_cast<std::size_t>(length) + 1;
  std::u16string text = player.ReadText(window, bufferSize);
  // The buffer holds at most bufferSize - 1 units, whatever the link hands back.
  if (text.size() > bufferSize - 1) text.resize(bufferSize - 1);
  // The scroll rotates UTF-16 units, so it is undone before the text becomes UTF-8. The rule runs
  // once, over UTF-8: its markers are ASCII, so it cuts where it would in UTF-16.
  return TrackTitle(Utf16ToUtf8(UnscrolledCaption(text)));
}

namespace {

// The labels of one play state, in the order the panel is written. False when the player gave up.
bool ShowState(PlayerLink& player, PlayerWindow window, StatusView& view, std::int32_t timeMode,
               std::int32_t status) {
  switch (status) {
    case kStatusPlaying: {
      const std::optional<std::int32_t> sampleRate = player.Query(window, 0, PQ_INFO);
      if (!sampleRate) return false;
      const std::optional<std::int32_t> bitRate = player.Query(window, 1, PQ_INFO);
      if (!bitRate) return false;
      const std::optional<std::int32_t> channels = player.Query(window, 2, PQ_INFO);
      if (!channels) return false;
      view.SetLabel(StatusLabel::Stream, StreamLine(*sampleRate, *bitRate, *channels));
      if (!ShowTime(player, window, view, timeMode, status)) return false;
      view.SetLabel(StatusLabel::Title, GetTrackTitle(player, window));
      view.SetLabel(StatusLabel::Glyph, kGlyphPlaying);
      return true;
    }
    case kStatusPaused:
      view.SetLabel(StatusLabel::Stream, kPausedStreamLine);
      view.SetLabel(StatusLabel::Glyph, kGlyphPaused);
      return ShowTime(player, window, view, timeMode, status);
    case kStatusStopped:
      view.SetLabel(StatusLabel::Stream, kStoppedStreamLine);
      if (!ShowTime(player, window, view, timeMode, status)) return false;
      view.SetLabel(StatusLabel::Title, GetTrackTitle(player, window));
      view.SetLabel(StatusLabel::Glyph, kGlyphStopped);
      return true;
    default:
      // An answer the panel does not know: the glyph and title keep what they showed.
      view.SetLabel(StatusLabel::Stream, kErrorStreamLine);
      view.SetLabel(StatusLabel::Time, kResetTime);
      return true;
  }
}

}  // namespace

PlayerWindow CommandTarget(PlayerLink& player, PlayerWindow polled) {
  if (polled != 0 && player.IsPlayer(polled)) return polled;
  return player.FindPlayer();
}

PlayerWindow PollStatus(PlayerLink& player, StatusView& view, std::int32_t timeMode) {
  const PlayerWindow window = player.FindPlayer();
  if (window == 0) {
    view.SetLabel(StatusLabel::Stream, kNoPlayerStreamLine);
    view.SetLabel(StatusLabel::Time, kResetTime);
    view.SetLabel(StatusLabel::Playlist, kResetPlaylistLine);
    view.SetLabel(StatusLabel::Glyph, kGlyphNoPlayer);
    return window;
  }
  const std::optional<std::int32_t> status = player.Query(window, 0, PQ_STATUS);
  const bool answered = status && ShowState(player, window, view, timeMode, *status) &&
                        ShowPlaylist(player, window, view);
  if (!answered) ShowGaveUp(player, view);
  return window;
}

}  // namespace mirrowen
