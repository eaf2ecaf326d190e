/*
 * Reads a player's state into one optional value for each MetaKey and formats the values as lines
 * or JSON. ReadMetadata asks for the status first and gives up without it; the number queries
 * after it run only for wanted keys and stop at the first left unanswered. The values and
 * kMetaKeys share one index, the key's number, so the enum and the table must keep the same order.
 */
#include "ctl/Metadata.h"

#include "player/PlayerProtocol.h"
#include "status/StatusPoll.h"
#include "status/StatusText.h"
#include "text/Utf.h"

namespace mirrowen::ctl {
namespace {

// The player's answers as values: -1 means it has none.
std::optional<std::string> Number(std::optional<std::int32_t> answer) {
  if (!answer || *answer == -1) return std::nullopt;
  return std::to_string(*answer);
}

void Set(MetaValues& values, MetaKey key, std::optional<std::string> value) {
  values[static_cast<std::size_t>(key)] = std::move(value);
}

bool Wants(KeySet keys, MetaKey key) { return (keys & KeyBit(key)) != 0; }

std::string WithoutOuterSpaces(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Text of spaces alone ends here, as substr would throw on npos. Otherwise "  Song A " has its
  // first letter at 2 and its last at 7, and 7 - 2 + 1 gives the 6 characters of "Song A".
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string TitleOf(PlayerLink& player, PlayerWindow window) {
  return WithoutOuterSpaces(GetTrackTitle(player, window));
}

std::optional<MetaKey> FindMetaKey(std::string_view name) {
  for (std::size_t i = 0; i < kMetaKeyCount; ++i) {
    if (name == kMetaKeys[i].name) return static_cast<MetaKey>(i);
  }
  return std::nullopt;
}

// An unknown status gives no word, while the snapshot still holds its number.
std::optional<std::string> StatusWord(std::int32_t status) {
  switch (status) {
    case mirrowen::kStatusPlaying: return kWordPlaying;
    case mirrowen::kStatusPaused: return kWordPaused;
    case mirrowen::kStatusStopped: return kWordStopped;
    default: return std::nullopt;
  }
}

// Expects seconds of 0 or more. Minutes are not folded into hours: 3725 gives "62:05".
std::string MinutesSeconds(std::int64_t seconds) {
  std::string text = std::to_string(seconds / 60);
  text += ':';
  const std::int64_t rest = seconds % 60;
  if (rest < 10) text += '0';
  text += std::to_string(rest);
  return text;
}

Snapshot ReadMetadata(PlayerLink& player, PlayerWindow window, KeySet keys, const std::string& playerName) {
  Snapshot snapshot;
  MetaValues& values = snapshot.values;
  const std::optional<std::int32_t> status = player.Query(window, 0, PQ_STATUS);
  if (!status) {
    snapshot.result = player.LastSendRefused() ? ReadResult::Refused : ReadResult::NotAnswering;
    return snapshot;
  }
  snapshot.status = *status;
  // Set whatever keys asks for, since the status has been read anyway.
  Set(values, MetaKey::Status, StatusWord(*status));
  bool answering = true;
  // One query, unless an earlier one went unanswered.
  const auto ask = [&](std::int32_t argument, std::int32_t id) -> std::optional<std::int32_t> {
    if (!answering) return std::nullopt;
    const std::optional<std::int32_t> answer = player.Query(window, argument, id);
    answering = answer.has_value();
    return answer;
  };
  // Remaining is in both sets because it is worked out from the position and the length.
  const KeySet timeKeys = KeyBit(MetaKey::Position) | KeyBit(MetaKey::PositionMs) | KeyBit(MetaKey::Remaining);
  const KeySet lengthKeys = KeyBit(MetaKey::Length) | KeyBit(MetaKey::LengthS) | KeyBit(MetaKey::Remaining);
  // -1 for none; a negative answer is none too: no position, or no length (a stream).
  const auto time = [&](std::int32_t argument) -> std::int64_t {
    const std::optional<std::int32_t> answer = ask(argument, PQ_TIME);
    return answer && *answer >= 0 ? *answer : -1;
  };
  // Argument 1 gives the length in seconds, 0 the position in milliseconds.
  const std::int64_t lengthS = (keys & lengthKeys) ? time(1) : -1;
  const std::int64_t positionMs = (keys & timeKeys) ? time(0) : -1;
  if (positionMs >= 0) {
    Set(values, MetaKey::PositionMs, std::to_string(positionMs));
    Set(values, MetaKey::Position, MinutesSeconds(positionMs / 1000));
  }
  if (lengthS >= 0) {
    Set(values, MetaKey::LengthS, std::to_string(lengthS));
    Set(values, MetaKey::Length, MinutesSeconds(lengthS));
  }
  if (positionMs >= 0 && lengthS >= 0) {
    // With a length of 245 and a position of 200500 the rest is 245 - 200 = 45, "0:45". A position
    // past the length shows as "0:00".
    const std::int64_t remaining = lengthS - positionMs / 1000;
    Set(values, MetaKey::Remaining, MinutesSeconds(remaining < 0 ? 0 : remaining));
  }
  if (Wants(keys, MetaKey::Samplerate)) {
    const std::optional<std::int32_t> rate = ask(0, PQ_INFO);
    if (rate && *rate != -1) Set(values, MetaKey::Samplerate, std::to_string(SampleRateKhz(*rate)));
  }
  if (Wants(keys, MetaKey::Bitrate)) Set(values, MetaKey::Bitrate, Number(ask(1, PQ_INFO)));
  if (Wants(keys, MetaKey::Channels)) Set(values, MetaKey::Channels, Number(ask(2, PQ_INFO)));
  // An empty playlist still answers a position: the track is asked only of a list with entries.
  const bool wantsTrack = Wants(keys, MetaKey::Track);
  if (Wants(keys, MetaKey::Tracks) || wantsTrack) {
    const std::optional<std::int32_t> tracks = ask(0, PQ_LISTLENGTH);
    if (Wants(keys, MetaKey::Tracks)) Set(values, MetaKey::Tracks, Number(tracks));
    if (wantsTrack && tracks && *tracks != 0) {
      const std::optional<std::int32_t> position = ask(0, PQ_LISTPOS);
      // The player counts from 0, so an answer of 4 is track 5. Widening before the addition keeps
      // the largest answer from overflowing.
      if (position && *position >= 0) Set(values, MetaKey::Track, std::to_string(std::int64_t{*position} + 1));
    }
  }
  if (Wants(keys, MetaKey::Title)) {
    std::string title = TitleOf(player, window);
    if (!title.empty()) Set(values, MetaKey::Title, std::move(title));
  }
  if (Wants(keys, MetaKey::Player) && !playerName.empty()) Set(values, MetaKey::Player, playerName);
  // Checked last, so a window that closed during the reads is reported as gone; the values read
  // until then stay in the snapshot.
  if (!player.IsPlayer(window)) snapshot.result = ReadResult::Gone;
  return snapshot;
}

std::string KeyValueLines(const MetaValues& values) {
  std::string text;
  for (std::size_t i = 0; i < kMetaKeyCount; ++i) {
    if (i != 0) text += '\n';
    text += kMetaKeys[i].name;
    text += ": ";
    if (values[i]) text += *values[i];
  }
  return text;
}

std::string JsonString(std::string_view text) {
  const auto escape = [](std::string& out, char16_t unit) {
    out += "\\u";
    // Takes four bits at a time from the top: 0x00E9 gives 0, 0, e, 9.
    for (int shift = 12; shift >= 0; shift -= 4) out += "0123456789abcdef"[(unit >> shift) & 0xF];
  };
  const std::u16string units = Utf8ToUtf16(text);
  std::string out = "\"";
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    switch (unit) {
      case u'"': out += "\\\""; break;
      case u'\\': out += "\\\\"; break;
      case u'\b': out += "\\b"; break;
      case u'\f': out += "\\f"; break;
      case u'\n': out += "\\n"; break;
      case u'\r': out += "\\r"; break;
      case u'\t': out += "\\t"; break;
      default:
        if (unit >= 0x20 && unit < 0x80) {
          out += static_cast<char>(unit);
        } else if (unit < 0xD800 || unit > 0xDFFF) {
          escape(out, unit);
        } else if (unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
          escape(out, unit);
          escape(out, units[++i]);
        } else {
          // Half a surrogate pair has no character of its own, so the replacement character takes
          // its place.
          escape(out, u'\uFFFD');
        }
    }
  }
  out += '"';
  return out;
}

std::string JsonObject(const MetaValues& values, KeySet keys) {
  std::string text = "{";
  for (std::size_t i = 0; i < kMetaKeyCount; ++i) {
    if (!Wants(keys, static_cast<MetaKey>(i))) continue;
    // The length tells whether a member came before; the index could not, as unwanted keys are
    // skipped.
    if (text.size() > 1) text += ',';
    text += JsonString(kMetaKeys[i].name);
    text += ':';
    if (!values[i]) {
      text += "null";
    } else if (kMetaKeys[i].number) {
      // Goes in without quotes, so a key marked as a number must hold plain decimal text, as
      // std::to_string gives.
      text += *values[i];
    } else {
      text += JsonString(*values[i]);
    }
  }
  text += '}';
  return text;
}

}  // namespace mirrowen::ctl
