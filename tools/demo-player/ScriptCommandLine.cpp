/*
 * Parses command-line words into encoded script requests. The first word decides whether the line
 * is meant for a running player at all; after that, each option takes the values behind it and
 * adds one request, so requests keep the order of the words. The first bad word discards
 * everything collected so far and returns only an error text.
 */
#include "ScriptCommandLine.h"

#include <limits>

#include "ScriptProtocol.h"
#include "player/PlayerProtocol.h"

namespace demoplayer {
namespace {

std::string Narrow(const std::u16string& word) {
  std::string out;
  // Each unit outside ASCII becomes one '?', so a surrogate pair shows as two.
  for (char16_t unit : word) out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
  return out;
}

// A decimal number that fits 32 bits, an optional minus first.
std::optional<std::int32_t> Number(const std::u16string& word) {
  // A lone "-" is not taken as a sign, so it fails the digit test below.
  std::size_t at = word.size() > 1 && word[0] == u'-' ? 1 : 0;
  // Ten digits at most keep the sum far inside 64 bits; the 32-bit range is tested afterwards.
  // Leading zeros count too, so "00000000001" is refused.
  if (at == word.size() || word.size() - at > 10) return std::nullopt;
  std::int64_t value = 0;
  for (; at < word.size(); ++at) {
    if (word[at] < u'0' || word[at] > u'9') return std::nullopt;
    value = value * 10 + (word[at] - u'0');
  }
  if (word[0] == u'-') value = -value;
  // Tested after the sign is applied, so -2147483648 passes while 2147483648 does not.
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> State(const std::u16string& word) {
  if (word == u"playing") return mirrowen::kStatusPlaying;
  if (word == u"paused") return mirrowen::kStatusPaused;
  if (word == u"stopped") return mirrowen::kStatusStopped;
  return std::nullopt;
}

bool IsCommandWord(const std::u16string& word) {
  for (const char16_t* known : {u"--title", u"--auto-title", u"--state", u"--time", u"--length", u"--answer",
                                u"--clear-answers"})
    if (word == known) return true;
  return false;
}

ScriptCommands Refused(std::string why) { return {{}, std::move(why)}; }

}  // namespace

std::optional<ScriptCommands> ParseScriptCommands(const std::vector<std::u16string>& words) {
  if (words.empty() || !IsCommandWord(words[0])) return std::nullopt;
  ScriptCommands commands;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::u16string& word = words[i];
    // The values word needs, or a refusal when they are missing.
    const auto values = [&](std::size_t count) { return i + count < words.size(); };
    if (word == u"--title") {
      if (!values(1)) return Refused("--title needs a text");
      // The next word is the text whatever it looks like: "--title --state" sets the title
      // "--state".
      const std::u16string& text = words[++i];
      // Each unit is encoded as two bytes, so the longest text is 524288 units.
      if (text.size() * 2 > kMaxTextBytes) return Refused("--title: the text is too long");
      commands.Requests.push_back(EncodeWideTextRequest(text));
    } else if (word == u"--auto-title") {
      commands.Requests.push_back(EncodeRequest(kOpAutoText, {}));
    } else if (word == u"--clear-answers") {
      commands.Requests.push_back(EncodeRequest(kOpClearAnswers, {}));
    } else if (word == u"--state") {
      const std::optional<std::int32_t> state = values(1) ? State(words[i + 1]) : std::nullopt;
      if (!state) return Refused("--state needs playing, paused or stopped");
      ++i;
      commands.Requests.push_back(EncodeRequest(kOpSetAnswer, {mirrowen::PQ_STATUS, 0, *state}));
    } else if (word == u"--time" || word == u"--length") {
      const std::optional<std::int32_t> value = values(1) ? Number(words[i + 1]) : std::nullopt;
      if (!value) return Refused(Narrow(word) + " needs a number");
      ++i;
      // Position and length share one query id and differ in the argument: 0 asks for the
      // position, 1 for the length.
      commands.Requests.push_back(EncodeRequest(kOpSetAnswer, {mirrowen::PQ_TIME, word == u"--time" ? 0 : 1, *value}));
    } else if (word == u"--answer") {
      std::optional<std::int32_t> fields[3];
      // values(3) is tested before any word is read, so a short line never indexes past the end.
      // With "--answer" at i = 0 there must be at least four words.
      for (int f = 0; f < 3; ++f) fields[f] = values(3) ? Number(words[i + 1 + f]) : std::nullopt;
      if (!fields[0] || !fields[1] || !fields[2]) return Refused("--answer needs three numbers: ID ARG VALUE");
      i += 3;
      commands.Requests.push_back(EncodeRequest(kOpSetAnswer, {*fields[0], *fields[1], *fields[2]}));
    } else {
      return Refused("unknown word: " + Narrow(word));
    }
  }
  return commands;
}

}  // namespace demoplayer
