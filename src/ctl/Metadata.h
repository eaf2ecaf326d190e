#pragma once
// The metadata keys of mirrowenctl, their values from the player's answers, and the texts made of
// them: "key: value" lines and a JSON object. Platform-free.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "player/PlayerLink.h"

namespace mirrowen::ctl {

enum class MetaKey {
  Status, Title, Position, Length, Remaining, PositionMs, LengthS, Bitrate, Samplerate, Channels,
  Track, Tracks, Player
};
inline constexpr std::size_t kMetaKeyCount = 13;

struct MetaKeyInfo {
  const char* name;
  bool number;  // a JSON number; every other value is a string
};
inline constexpr MetaKeyInfo kMetaKeys[kMetaKeyCount] = {
    {"status", false},     {"title", false},      {"position", false},  {"length", false},
    {"remaining", false},  {"position_ms", true}, {"length_s", true},   {"bitrate", true},
    {"samplerate", true},  {"channels", true},    {"track", true},      {"tracks", true},
    {"player", false},
};

std::optional<MetaKey> FindMetaKey(std::string_view name);

// A set of keys, one bit per key.
using KeySet = std::uint32_t;
constexpr KeySet KeyBit(MetaKey key) { return KeySet{1} << static_cast<unsigned>(key); }
inline constexpr KeySet kAllKeys = (KeySet{1} << kMetaKeyCount) - 1;

// A value per key; nullopt where the player gives none (-1, no answer, or not asked).
using MetaValues = std::array<std::optional<std::string>, kMetaKeyCount>;

inline constexpr const char* kWordPlaying = "Playing";
inline constexpr const char* kWordPaused = "Paused";
inline constexpr const char* kWordStopped = "Stopped";

// "Playing", "Paused" or "Stopped" for the player's status answer; nullopt for any other answer.
std::optional<std::string> StatusWord(std::int32_t status);

// "3:07" and "61:00": minutes not capped, seconds two digits.
std::string MinutesSeconds(std::int64_t seconds);

// The panel's title, without the spaces before and after it: "7. Intro - Winamp" gives "Intro".
std::string TitleOf(PlayerLink& player, PlayerWindow window);

// Refused: the system blocks our queries to a player that runs elevated.
enum class ReadResult { Done, NotAnswering, Refused, Gone };

struct Snapshot {
  ReadResult result = ReadResult::Done;
  std::int32_t status = 0;  // the status answer, when Done
  MetaValues values;
};

// Asks the player for what the keys need, the status always first. No answer to the status:
// NotAnswering, or Refused where the system refused it. No answer to a later query: that value
// and those after it stay empty, as each query would wait out its time-out again. A window gone once the queries are done: Gone, since
// its last answers may be a closed window's zeros. playerName is the process file name.
Snapshot ReadMetadata(PlayerLink& player, PlayerWindow window, KeySet keys, const std::string& playerName);

// Every key as "key: value" lines, joined by "\n", in the table's order.
std::string KeyValueLines(const MetaValues& values);

// One JSON object of the keys in the set, in the table's order; an empty value is null.
std::string JsonObject(const MetaValues& values, KeySet keys);

// The text as a JSON string, quotes included, in ASCII alone: every character above U+007F as
// \uXXXX (a pair for one beyond U+FFFF, U+FFFD for an unpaired surrogate), so that the bytes read
// the same in any code page. The text is UTF-8.
std::string JsonString(std::string_view text);

}  // namespace mirrowen::ctl
