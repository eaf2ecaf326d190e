/*
 * Feeds ReadMetadata scripted player answers and checks the values, their text and JSON forms, and
 * the log of what was asked. One fake player, set up by PlayingPlayer, is the common start, and
 * each test changes the few answers it is about. A read asks the status first, then what the
 * requested keys need, and last whether the window is still a player's. The formatting helpers for
 * times and JSON strings are also tested on their own.
 */
#include "ctl/Metadata.h"

#include <gtest/gtest.h>

#include "FakePlayer.h"
#include "player/PlayerProtocol.h"

namespace mirrowen::ctl {
namespace {

// The values are indexed by the number of the MetaKey; nullopt means the player gave nothing
// usable for that key.
std::optional<std::string> Value(const Snapshot& snapshot, MetaKey key) {
  return snapshot.values[static_cast<std::size_t>(key)];
}

// The answers are keyed by query and parameter: PQ_TIME 0 is the position in milliseconds, 1 the
// length in seconds; PQ_INFO 0, 1 and 2 are sample rate, bitrate and channels. The list position
// counts from 0, so 6 is track 7.
test::FakePlayer PlayingPlayer() {
  test::FakePlayer player;
  player.answers = {{{PQ_STATUS, 0}, kStatusPlaying}, {{PQ_TIME, 0}, 187'999}, {{PQ_TIME, 1}, 3660},
                    {{PQ_INFO, 0}, 44},  {{PQ_INFO, 1}, 128}, {{PQ_INFO, 2}, 2},
                    {{PQ_LISTLENGTH, 0}, 12}, {{PQ_LISTPOS, 0}, 6}};
  player.text = u"7. Intro - Winamp";
  // The length is a separate answer of the fake, so a test that changes the text must set this as
  // well.
  player.textLength = static_cast<std::int32_t>(player.text.size());
  return player;
}

TEST(CtlMetadata, EveryKeyFromThePlayersAnswers) {
  test::FakePlayer player = PlayingPlayer();
  const Snapshot snapshot = ReadMetadata(player, player.window, kAllKeys, "winamp.exe");
  EXPECT_EQ(snapshot.result, ReadResult::Done);
  // The position 187,999 ms is cut, not rounded, to 187 s, or 3:07. The remaining time is 3660 -
  // 187 = 3473 s, or 57:53.
  EXPECT_EQ(KeyValueLines(snapshot.values),
            "status: Playing\ntitle: Intro\nposition: 3:07\nlength: 61:00\nremaining: 57:53\n"
            "position_ms: 187999\nlength_s: 3660\nbitrate: 128\nsamplerate: 44\nchannels: 2\n"
            "track: 7\ntracks: 12\nplayer: winamp.exe");
  EXPECT_EQ(JsonObject(snapshot.values, kAllKeys),
            "{\"status\":\"Playing\",\"title\":\"Intro\",\"position\":\"3:07\",\"length\":\"61:00\","
            "\"remaining\":\"57:53\",\"position_ms\":187999,\"length_s\":3660,\"bitrate\":128,"
            "\"samplerate\":44,\"channels\":2,\"track\":7,\"tracks\":12,\"player\":\"winamp.exe\"}");
  EXPECT_EQ(JsonObject(snapshot.values, KeyBit(MetaKey::Track)), "{\"track\":7}");
}

// Only what the keys need is asked, the status always first.
TEST(CtlMetadata, AsksOnlyWhatTheKeysNeed) {
  struct Case {
    KeySet keys;
    std::vector<std::string> queries;
  };
  // Some keys need more than their own query: the remaining time asks for the length and then the
  // position, and the track asks for the list's length before the place in it. The title reads 18
  // characters, one more than the 17 reported. The player's name comes from the caller, so it
  // costs no query.
  const Case cases[] = {
      {KeyBit(MetaKey::Status), {"query 104 0", "is player"}},
      {KeyBit(MetaKey::Position), {"query 104 0", "query 105 0", "is player"}},
      {KeyBit(MetaKey::Remaining), {"query 104 0", "query 105 1", "query 105 0", "is player"}},
      {KeyBit(MetaKey::Bitrate) | KeyBit(MetaKey::Track),
       {"query 104 0", "query 126 1", "query 124 0", "query 125 0", "is player"}},
      {KeyBit(MetaKey::Title), {"query 104 0", "length", "read 18", "is player"}},
      {KeyBit(MetaKey::Player), {"query 104 0", "is player"}},
  };
  for (const Case& c : cases) {
    test::FakePlayer player = PlayingPlayer();
    ReadMetadata(player, player.window, c.keys, "x.exe");
    EXPECT_EQ(player.log, c.queries) << c.keys;
  }
}

// An unknown status, a negative number, an empty text and an empty process name all become null. A
// missing length takes the remaining time with it, while the position stays.
TEST(CtlMetadata, ValuesThePlayerDoesNotGiveAreEmptyOrNull) {
  test::FakePlayer player = PlayingPlayer();
  player.answers[{PQ_STATUS, 0}] = 5;
  player.answers[{PQ_TIME, 1}] = -1;   // a stream
  player.answers[{PQ_INFO, 1}] = -1;
  player.answers[{PQ_LISTPOS, 0}] = -1;
  player.text.clear();
  player.textLength = 0;
  const Snapshot snapshot = ReadMetadata(player, player.window, kAllKeys, "");
  EXPECT_EQ(JsonObject(snapshot.values, kAllKeys),
            "{\"status\":null,\"title\":null,\"position\":\"3:07\",\"length\":null,\"remaining\":null,"
            "\"position_ms\":187999,\"length_s\":null,\"bitrate\":null,\"samplerate\":44,\"channels\":2,"
            "\"track\":null,\"tracks\":12,\"player\":null}");
}

// A stream, an empty playlist and a player that gives the rate in Hz and six channels.
TEST(CtlMetadata, StreamEmptyPlaylistHzAndChannels) {
  test::FakePlayer player = PlayingPlayer();
  player.answers[{PQ_TIME, 0}] = 66'000;
  player.answers[{PQ_TIME, 1}] = -1;
  // 44100 comes out as 44, the same as a player that answers in kHz.
  player.answers[{PQ_INFO, 0}] = 44100;
  player.answers[{PQ_INFO, 2}] = 6;
  // The track must be null here: position 0 plus one would otherwise name track 1 of a list
  // without entries.
  player.answers[{PQ_LISTLENGTH, 0}] = 0;
  player.answers[{PQ_LISTPOS, 0}] = 0;
  // A leading number with its dot is dropped from a title, but "Mr. " is no number and stays.
  player.text = u"Mr. Big - To Be With You - Winamp";
  player.textLength = static_cast<std::int32_t>(player.text.size());
  const Snapshot snapshot = ReadMetadata(player, player.window, kAllKeys, "");
  EXPECT_EQ(JsonObject(snapshot.values, kAllKeys),
            "{\"status\":\"Playing\",\"title\":\"Mr. Big - To Be With You\",\"position\":\"1:06\","
            "\"length\":null,\"remaining\":null,\"position_ms\":66000,\"length_s\":null,\"bitrate\":128,"
            "\"samplerate\":44,\"channels\":6,\"track\":null,\"tracks\":0,\"player\":null}");
  // The list's position is not asked of an empty list.
  EXPECT_EQ(std::count(player.log.begin(), player.log.end(), "query 125 0"), 0);
}

// The title of a scrolling window text is its caption's, trimmed.
TEST(CtlMetadata, TitleOfAScrollingText) {
  // The texts are cut at different points of the scroll, some with the caption whole only after
  // the separator; the title must be the same from each of them.
  const std::u16string texts[] = {u"7. Intro - Winamp *** 7. Intro - Winamp", u"o - Winamp *** 7. Intro - Winamp",
                                  u" *** 7. Intro - Winamp *** ", u"** 7. Intro - Winamp *** "};
  for (const std::u16string& text : texts) {
    test::FakePlayer player = PlayingPlayer();
    player.text = text;
    player.textLength = static_cast<std::int32_t>(text.size());
    EXPECT_EQ(TitleOf(player, player.window), "Intro");
  }
}

// No answer to the status: not answering. No answer later: that value and the rest are empty.
// A window gone by the end: gone.
TEST(CtlMetadata, NoAnswerAndAGoneWindow) {
  test::FakePlayer silent = PlayingPlayer();
  // Counts queries from 0, so here the very first one, the status, goes unanswered.
  silent.giveUpAtQuery = 0;
  EXPECT_EQ(ReadMetadata(silent, silent.window, kAllKeys, "").result, ReadResult::NotAnswering);

  test::FakePlayer late = PlayingPlayer();
  late.giveUpAtQuery = 3;  // status, length, position, then the sample rate
  const Snapshot partly = ReadMetadata(late, late.window, kAllKeys, "");
  EXPECT_EQ(partly.result, ReadResult::Done);
  EXPECT_EQ(Value(partly, MetaKey::Length), "61:00");
  EXPECT_EQ(Value(partly, MetaKey::Samplerate), std::nullopt);
  EXPECT_EQ(Value(partly, MetaKey::Tracks), std::nullopt);
  // After one unanswered query the rest are not tried, so a stuck player costs one time-out and
  // not one for each key.
  EXPECT_EQ(std::count(late.log.begin(), late.log.end(), "query 125 0"), 0);

  test::FakePlayer gone = PlayingPlayer();
  const PlayerWindow window = gone.window;
  // The queries are still answered; only the closing check that the window is a player's fails,
  // and that alone turns the result into Gone.
  gone.window = 0x9999;  // the window asked is no longer the player's
  EXPECT_EQ(ReadMetadata(gone, window, KeyBit(MetaKey::Status), "").result, ReadResult::Gone);
}

TEST(CtlMetadata, MinutesAndSecondsUncapped) {
  // Hours are never split off. The largest value is 35791394 minutes, which make 2147483640 s, and
  // 7 s over.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0:00"}, {9, "0:09"}, {59, "0:59"}, {60, "1:00"}, {187, "3:07"}, {3660, "61:00"}, {2147483647, "35791394:07"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(MinutesSeconds(seconds), text);
  test::FakePlayer ahead = PlayingPlayer();
  // 4,000,000 ms are 4000 s against a length of 3660 s; the difference is held at zero and not
  // printed as a negative time.
  ahead.answers[{PQ_TIME, 0}] = 4'000'000;  // past the length: nothing remains
  EXPECT_EQ(Value(ReadMetadata(ahead, ahead.window, kAllKeys, ""), MetaKey::Remaining), "0:00");
}

// Every character above U+007F leaves as \uXXXX, so the bytes are ASCII in any code page.
TEST(CtlMetadata, JsonStringsEscapedToTheGrammarInAscii) {
  // The string with a zero byte is given its size, or it would end at that byte. The literal
  // before "b" is split because b would be read as one more hex digit. U+1F3B5 leaves as a pair:
  // less 0x10000 it is 0xF3B5, whose upper bits give d83c and lower ten dfb5. U+007F is ASCII and
  // passes unescaped.
  const std::pair<std::string, const char*> cases[] = {
      {"", "\"\""},
      {"a\"b\\c/d", "\"a\\\"b\\\\c/d\""},
      {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
      {std::string("\x00\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\""},
      {"\xC2\x80\xC3\xA9\xD0\x9F\xE6\x97\xA5\xEF\xBF\xBF", "\"\\u0080\\u00e9\\u041f\\u65e5\\uffff\""},
      {"\xF0\x9F\x8E\xB5 \xF4\x8F\xBF\xBF", "\"\\ud83c\\udfb5 \\udbff\\udfff\""},  // pairs beyond the BMP
      {"a\xED\xA0\x80" "b\xED\xB0\x80", "\"a\\ufffdb\\ufffd\""},  // unpaired surrogates, as a window text has them
      {"\xED\xA0\x80\xED\xA0\x80\xF0\x9F\x8E\xB5", "\"\\ufffd\\ufffd\\ud83c\\udfb5\""},
      {"x\xFFy", "\"x\\ufffdy\""},  // a byte that starts no sequence
  };
  for (const auto& [text, json] : cases) EXPECT_EQ(JsonString(text), json);
}

}  // namespace
}  // namespace mirrowen::ctl
