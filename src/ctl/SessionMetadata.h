#pragma once
// mirrowenctl's keys, list line and --player match for a media session. Platform-free.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ctl/Metadata.h"
#include "ctl/SessionDirectory.h"
#include "player/MediaSessionState.h"

namespace mirrowen::ctl {

// The keys a session gives: status, title ("Artist - Title", as the panel shows it), the times
// (moved on since the session last set its position while it plays; none without a timeline)
// and player (the short name). The rest, which a session has not, stay empty. now is a DateTime.
MetaValues SessionMetadata(const MediaSessionState& state, std::int64_t now);

// list's line for the session: short name, app id and title, tab-separated.
std::string SessionListLine(const MediaSessionState& state);

// Whether --player NAME picks the session: its short name or its app id, without case (ASCII
// letters), ".exe" optional in NAME.
bool SessionMatches(const MediaSessionState& state, std::string_view name);

// The session mirrowenctl drives: the current one, or with a NAME the first that matches.
std::optional<MediaSessionState> FindSession(SessionDirectory& sessions, std::string_view name);

}  // namespace mirrowen::ctl
