#pragma once
// The texts of the status panel, computed from the player's answers alone. Platform-free.
#include <cstdint>
#include <optional>
#include <string>

namespace mirrowen {

// Play-state glyphs, drawn in the "Webdings" symbol font.
inline constexpr const char* kGlyphPlaying = "4";
inline constexpr const char* kGlyphPaused = ";";
inline constexpr const char* kGlyphStopped = "<";
inline constexpr const char* kGlyphNoPlayer = "+";

// Texts written when there is no player, no stream or no usable answer.
inline constexpr const char* kNoPlayerStreamLine = "";
inline constexpr const char* kResetTime = "00:00";
inline constexpr const char* kResetPlaylistLine = "0 / 0";
inline constexpr const char* kPausedStreamLine = "0 kbps 0 kHz";
inline constexpr const char* kStoppedStreamLine = "";
inline constexpr const char* kErrorStreamLine = "Error!";
// Where the player runs elevated above us and the system blocks every query.
inline constexpr const char* kElevatedStreamLine = "Player runs as administrator";

// The sample rate answer in kHz: an answer of 1000 or more is in Hz and is rounded to the
// nearest kHz (44100 gives 44, 22050 gives 22); a smaller one is kHz already.
std::int64_t SampleRateKhz(std::int32_t sampleRate);

// "128 kbps 44 kHz Stereo": Stereo for a channels answer of exactly 2, "N ch" for 3 or more
// ("448 kbps 48 kHz 6 ch"), Mono for any other.
std::string StreamLine(std::int32_t sampleRate, std::int32_t bitRate, std::int32_t channels);

// "3 / 12" for position 2 (counted from 0) of 12 entries; "0 / 0" for an empty playlist,
// whatever its position.
std::string PlaylistLine(std::int32_t listLength, std::int32_t listPosition);

// " MM:SS" elapsed (timeMode 0) or "-MM:SS" remaining (any other timeMode), from the length in
// seconds and the position in milliseconds. A stream (length -1, position 0 or more) shows the
// elapsed time in either mode; a stopped player without a position shows "00:00". nullopt for
// any other -1 (the player has no value).
std::optional<std::string> TimeText(std::int32_t lengthSeconds, std::int32_t positionMs,
                                    std::int32_t timeMode, std::int32_t status);

// The track title cut out of the player's window text "N. Title - Winamp" or "Title - Winamp":
// after the playlist number (digits and a "." at the very start) up to the first " - Winamp";
// the whole text when it does not have that form. The text is UTF-8 (any byte text works: the
// markers are ASCII).
std::string TrackTitle(const std::string& windowText);

}  // namespace mirrowen
