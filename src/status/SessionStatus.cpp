#include "status/SessionStatus.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "player/PlayerProtocol.h"
#include "player/SessionPlayerName.h"
#include "status/StatusText.h"

namespace mirrowen {
namespace {

constexpr std::int64_t kTicksPerMs = 10'000, kTicksPerSecond = 10'000'000;

std::int32_t ClampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

const char* GlyphOf(SessionPlayback playback) {
  switch (playback) {
    case SessionPlayback::Playing: return kGlyphPlaying;
    case SessionPlayback::Paused: return kGlyphPaused;
    default: return kGlyphStopped;
  }
}

}  // namespace

// For the time rule, a session with no position while stopped shows no time of its own, as a
// stopped player does.
std::int32_t PlayerStatusOf(SessionPlayback playback) {
  switch (playback) {
    case SessionPlayback::Playing: return kStatusPlaying;
    case SessionPlayback::Paused: return kStatusPaused;
    default: return kStatusStopped;
  }
}

const char* StatusCaption(PlayerSource source) {
  return source == PlayerSource::Session ? kSessionStatusCaption : kPlayerStatusCaption;
}

SessionTimes TimesOf(const MediaSessionState& state, std::int64_t now) {
  if (!state.hasTimeline) return {-1, -1};
  const SessionTimeline& t = state.timeline;
  // Differences of values the session chose: wrapping arithmetic, so that none can overflow.
  const auto minus = [](std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
  };
  const std::int64_t length = minus(t.end, t.start);
  std::int64_t position = minus(t.position, t.start);
  // The session sets Position now and then (Spotify about every 5 s); between, it moves on.
  if (state.playback == SessionPlayback::Playing && t.lastUpdated > 0 && now > t.lastUpdated) {
    const std::int64_t since = minus(now, t.lastUpdated);
    if (position < std::numeric_limits<std::int64_t>::max() - since) position += since;
  }
  if (length > 0) position = std::min(position, length);
  position = std::max<std::int64_t>(position, 0);
  return {length > 0 ? ClampToInt32(length / kTicksPerSecond) : -1, ClampToInt32(position / kTicksPerMs)};
}

std::string SessionTitle(const MediaSessionState& state) {
  // Built in one string: GCC 12's link-time tail-call pass crashes on returned copies here.
  std::string title = state.artist;
  if (!state.title.empty()) {
    if (!title.empty()) title += " - ";
    title += state.title;
  }
  return title;
}

void ShowSession(const MediaSessionState& state, std::int64_t now, StatusView& view, std::int32_t timeMode) {
  view.SetLabel(StatusLabel::Stream, SessionPlayerName(state.appId));
  const SessionTimes times = TimesOf(state, now);
  if (const std::optional<std::string> text =
          TimeText(times.lengthSeconds, times.positionMs, timeMode, PlayerStatusOf(state.playback))) {
    view.SetLabel(StatusLabel::Time, *text);
  }
  view.SetLabel(StatusLabel::Title, SessionTitle(state));
  view.SetLabel(StatusLabel::Glyph, GlyphOf(state.playback));
  view.SetLabel(StatusLabel::Playlist, "");
}

}  // namespace mirrowen
