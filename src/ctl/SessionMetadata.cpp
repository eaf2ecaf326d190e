/*
 * Lets a media session stand in for a player window, giving its state as the same MetaValues and
 * matching it against a wanted name. FindSession chooses the session by SessionMatches, and its
 * result is what SessionMetadata turns into values. Nothing is kept between calls.
 */
#include "ctl/SessionMetadata.h"

#include "ctl/Arguments.h"
#include "player/SessionPlayerName.h"
#include "status/SessionStatus.h"

namespace mirrowen::ctl {

MetaValues SessionMetadata(const MediaSessionState& state, std::int64_t now) {
  MetaValues values;
  const auto set = [&values](MetaKey key, std::string value) { values[static_cast<std::size_t>(key)] = std::move(value); };
  set(MetaKey::Status, *StatusWord(PlayerStatusOf(state.playback)));
  // An empty title is left unset, so that JSON shows null for it.
  if (std::string title = SessionTitle(state); !title.empty()) set(MetaKey::Title, std::move(title));
  const SessionTimes times = TimesOf(state, now);
  // Negative means no position, while 0 is a real one. 187500 ms gives position_ms 187500 and
  // position "3:07".
  if (times.positionMs >= 0) {
    set(MetaKey::PositionMs, std::to_string(times.positionMs));
    set(MetaKey::Position, MinutesSeconds(times.positionMs / 1000));
  }
  if (times.lengthSeconds >= 0) {
    set(MetaKey::LengthS, std::to_string(times.lengthSeconds));
    set(MetaKey::Length, MinutesSeconds(times.lengthSeconds));
    // The position is at most the length (TimesOf).
    if (times.positionMs >= 0) set(MetaKey::Remaining, MinutesSeconds(times.lengthSeconds - times.positionMs / 1000));
  }
  if (std::string name = SessionPlayerName(state.appId); !name.empty()) set(MetaKey::Player, std::move(name));
  return values;
}

std::string SessionListLine(const MediaSessionState& state) {
  return SessionPlayerName(state.appId) + '\t' + state.appId + '\t' + SessionTitle(state);
}

bool SessionMatches(const MediaSessionState& state, std::string_view name) {
  const std::string shortName = SessionPlayerName(state.appId);
  return ProcessNameMatches(shortName + ".exe", name) || ProcessNameMatches(state.appId, name);
}

std::optional<MediaSessionState> FindSession(SessionDirectory& sessions, std::string_view name) {
  if (name.empty()) return sessions.Current();
  for (MediaSessionState& state : sessions.Sessions()) {
    // The list is this loop's own, so the match can be moved out of it.
    if (SessionMatches(state, name)) return std::move(state);
  }
  return std::nullopt;
}

}  // namespace mirrowen::ctl
