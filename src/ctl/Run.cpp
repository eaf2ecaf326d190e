/*
 * Turns the parsed options into output, player commands and an exit status. A single read and a
 * follow both go through LookAtPlayer, which tries a window of the player's class first and falls
 * back to a media session. Either way the outcome is a Look, from which the callers choose what to
 * print or write. Printed text and file content pass through OutputText, while error lines go to
 * the host as they are. In a follow, FileSchedule decides when a write is due and FollowState
 * remembers what has been reported between ticks.
 */
#include "ctl/Run.h"

#include <utility>

#include "ctl/Follow.h"
#include "ctl/Metadata.h"
#include "ctl/SessionMetadata.h"
#include "player/PlayerProtocol.h"
#include "status/SessionStatus.h"
#include "status/StatusPoll.h"
#include "text/Utf.h"

namespace mirrowen::ctl {

// Expects bare "\n" line ends, as a CR is added before each LF whatever precedes it: "a\nb"
// becomes "a\r\nb".
std::string OutputText(const std::string& text) {
  const std::string wellFormed = WellFormedUtf8(text);
  std::string out;
  out.reserve(wellFormed.size());
  for (const char c : wellFormed) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

namespace {

// Finds the player and names its process; the names are kept per process, since a follow asks
// five times a second.
class PlayerFinder {
 public:
  PlayerFinder(PlayerLink& player, PlayerDirectory& directory, std::string wanted)
      : player_(player), directory_(directory), wanted_(std::move(wanted)) {}

  // Without a wanted name the link's own choice is taken; with one, the first matching window in
  // the directory's order. 0 sends the callers on to the media sessions.
  PlayerWindow Find() {
    if (wanted_.empty()) return player_.FindPlayer();
    for (const PlayerWindow window : directory_.PlayerWindows()) {
      if (ProcessNameMatches(NameOf(window), wanted_)) return window;
    }
    return 0;
  }

  // Remembers only the last process named, so repeated looks at one player read its file name
  // once. A window without a process gives an empty name and leaves the remembered one alone.
  std::string NameOf(PlayerWindow window) {
    const std::uint32_t process = player_.ProcessOf(window);
    if (process == 0) return {};
    if (process != namedProcess_) {
      namedProcess_ = process;
      name_ = directory_.ProcessFileName(process);
    }
    return name_;
  }

 private:
  PlayerLink& player_;
  PlayerDirectory& directory_;
  std::string wanted_;
  std::uint32_t namedProcess_ = 0;
  std::string name_;
};

// The template's keys come first, then the single key, then the action's default. ReadMetadata
// gets this set, so a key that TextOf is to show must be in it.
KeySet KeysOf(const Options& options) {
  if (options.format) return options.format->keys;
  if (options.key) return KeyBit(*options.key);
  return options.action == Action::Status ? KeyBit(MetaKey::Status) : kAllKeys;
}

// The template wins over JSON and JSON over plain text, so JSON with a single key gives an object
// of that key alone. Where one plain value is asked for and missing, the text is empty, not
// nullopt.
std::string TextOf(const Options& options, const MetaValues& values) {
  if (options.format) return RenderTemplate(*options.format, values);
  if (options.json) return JsonObject(values, KeysOf(options));
  if (options.action == Action::Status) return values[static_cast<std::size_t>(MetaKey::Status)].value_or("");
  if (options.key) return values[static_cast<std::size_t>(*options.key)].value_or("");
  return KeyValueLines(values);
}

// The text of one look at the player; nullopt for none (no player, or it went).
struct Look {
  // Starts as Gone, so that a look that finds neither window nor session can be returned as it is.
  ReadResult result = ReadResult::Gone;
  std::optional<std::string> text;
  bool stopped = false;
};

// The session as the player when no window of the player's class runs: the manager is asked
// only then.
Look LookAtSession(const Options& options, SessionDirectory& sessions) {
  Look look;
  const std::optional<MediaSessionState> state = FindSession(sessions, options.player);
  if (!state) return look;
  look.result = ReadResult::Done;
  look.text = TextOf(options, SessionMetadata(*state, sessions.Now()));
  look.stopped = PlayerStatusOf(state->playback) == mirrowen::kStatusStopped;
  return look;
}

Look LookAtPlayer(const Options& options, PlayerLink& player, PlayerFinder& finder, SessionDirectory& sessions) {
  Look look;
  const PlayerWindow window = finder.Find();
  if (window == 0) return LookAtSession(options, sessions);
  const KeySet keys = KeysOf(options);
  // The name is looked up only when the player key is asked for.
  const std::string name = (keys & KeyBit(MetaKey::Player)) ? finder.NameOf(window) : std::string();
  const Snapshot snapshot = ReadMetadata(player, window, keys, name);
  look.result = snapshot.result;
  // The text is left unset for every result but Done; RunOnce relies on the reverse, that Done
  // means there is a text.
  if (snapshot.result != ReadResult::Done) return look;
  look.text = TextOf(options, snapshot.values);
  look.stopped = snapshot.status == mirrowen::kStatusStopped;
  return look;
}

// The stopped text serves both a stopped player and a look without text. Callers check Answered
// first, or a player that is merely slow to answer would be written down as stopped.
std::string ContentOf(const Options& options, const Look& look) {
  return look.text && !look.stopped ? *look.text : options.stopped;
}

const char* MessageOf(ReadResult result) {
  switch (result) {
    case ReadResult::NotAnswering: return kNotAnsweringMessage;
    case ReadResult::Refused: return kElevatedMessage;
    default: return kNoPlayerMessage;
  }
}

// Silent, refused and missing players share exit status 1; only the message tells them apart.
int Fail(Host& host, ReadResult result) {
  host.PrintError(MessageOf(result));
  return kExitNoPlayer;
}

// A player that answers nothing keeps what was shown; one that went shows nothing.
bool Answered(ReadResult result) { return result != ReadResult::NotAnswering && result != ReadResult::Refused; }

// Speaks of the latest send, so it has to be asked before anything else is sent to the player.
ReadResult NoAnswer(PlayerLink& player) {
  return player.LastSendRefused() ? ReadResult::Refused : ReadResult::NotAnswering;
}

// Windows are listed before sessions, both filtered by the name if one is given. A window's line
// is file name, process id and title, separated by tabs. No line at all counts as no player.
int RunList(const Options& options, PlayerLink& player, PlayerDirectory& directory, SessionDirectory& sessions,
            Host& host) {
  PlayerFinder finder(player, directory, options.player);
  std::string lines;
  for (const PlayerWindow window : directory.PlayerWindows()) {
    const std::string name = finder.NameOf(window);
    if (!options.player.empty() && !ProcessNameMatches(name, options.player)) continue;
    lines += name + '\t' + std::to_string(player.ProcessOf(window)) + '\t' + TitleOf(player, window) + '\n';
  }
  for (const MediaSessionState& session : sessions.Sessions()) {
    if (!options.player.empty() && !SessionMatches(session, options.player)) continue;
    lines += SessionListLine(session) + '\n';
  }
  if (lines.empty()) return Fail(host, ReadResult::Gone);
  host.Print(OutputText(lines));
  return kExitDone;
}

int RunSessionCommand(const Options& options, SessionDirectory& sessions, Host& host) {
  const std::optional<MediaSessionState> state = FindSession(sessions, options.player);
  if (!state) return Fail(host, ReadResult::Gone);
  // Play/pause is first settled into a plain command from the session's status, so that both kinds
  // of action go through the same mapping below.
  const std::uint32_t command =
      options.action == Action::PlayPause ? PlayPauseCommand(PlayerStatusOf(state->playback)) : options.command;
  const SessionAction action = SessionActionFor(command, *state);
  if (action == SessionAction::None) {
    host.PrintError(kNoOpenForSessionMessage);
    return kExitNotForSession;
  }
  // The session may also have gone or declined the action; Act gives one false for all of these,
  // reported as not answering.
  if (!sessions.Act(state->appId, action)) return Fail(host, ReadResult::NotAnswering);
  return kExitDone;
}

int RunCommand(const Options& options, PlayerLink& player, PlayerFinder& finder, SessionDirectory& sessions,
               Host& host) {
  const PlayerWindow window = finder.Find();
  if (window == 0) return RunSessionCommand(options, sessions, host);
  std::uint32_t command = options.command;
  if (options.action == Action::PlayPause) {
    // The command depends on the current status, so without an answer nothing is sent.
    const std::optional<std::int32_t> status = player.Query(window, 0, PQ_STATUS);
    if (!status) return Fail(host, NoAnswer(player));
    command = PlayPauseCommand(*status);
  }
  if (!SendPlayerCommand(player, window, command)) {
    // A window that is no longer the player's means it closed meanwhile; otherwise the send itself
    // was refused or timed out.
    return Fail(host, player.IsPlayer(window) ? NoAnswer(player) : ReadResult::Gone);
  }
  return kExitDone;
}

std::string CannotWrite(const Options& options, const OutputFailure& failure) {
  return "Cannot write " + *options.output + ": " + failure.reason;
}

int RunOnce(const Options& options, PlayerLink& player, PlayerFinder& finder, SessionDirectory& sessions,
            Host& host) {
  const Look look = LookAtPlayer(options, player, finder, sessions);
  // The file is written before the result is judged: with no player it gets the stopped text and
  // the exit status is still 1, unless the write fails, which gives 3. A player that does not
  // answer leaves the file untouched.
  if (options.output && Answered(look.result)) {
    // Nothing plays when no player runs: the file says so too.
    const std::string content = OutputText(ContentOf(options, look));
    if (const std::optional<OutputFailure> failure = host.ReplaceFile(*options.output, content)) {
      host.PrintError(CannotWrite(options, *failure));
      return kExitOutputFile;
    }
  }
  if (look.result != ReadResult::Done) return Fail(host, look.result);
  if (!options.output) host.Print(OutputText(*look.text + '\n'));
  return kExitDone;
}

// A follow's reports on the error stream and how it ends. A failure a retry cannot mend ends it
// at once with exit 3; one that may pass is printed once, and its end once. A blocked player is
// told once, and once more at the end, which then gives exit 1.
class FollowState {
 public:
  FollowState(const Options& options, Host& host) : options_(options), host_(host) {}

  // Reports only the change into refusal: refused, refused, answered, refused prints the message
  // twice.
  void Looked(const Look& look) {
    const bool refused = look.result == ReadResult::Refused;
    if (refused && !refused_) host_.PrintError(kElevatedMessage);
    refused_ = refused;
  }

  // The exit status when the write ends the follow.
  std::optional<int> Write(FileSchedule& file, const std::string& content, std::uint64_t now) {
    const std::optional<OutputFailure> failure = host_.ReplaceFile(*options_.output, OutputText(content));
    file.Attempted(now, !failure);
    const bool lasting = failure && !failure->mendable;
    const std::string line = failure ? CannotWrite(options_, *failure) : std::string();
    // A repeated failure line stays silent, and the first success after it prints the "again"
    // line. A lasting failure is printed even when its line is unchanged, since the follow ends on
    // it.
    if (line != failing_ || lasting) host_.PrintError(line.empty() ? "Writing " + *options_.output + " again" : line);
    failing_ = line;
    if (lasting) return kExitOutputFile;
    return std::nullopt;
  }

  // Ended from outside: the file gets the stopped text unless it is to keep the last one.
  int End() {
    if (options_.output && !options_.keep) host_.ReplaceFile(*options_.output, OutputText(options_.stopped));
    // Holds the latest look only, so a refusal that has since cleared ends with exit 0.
    if (!refused_) return kExitDone;
    host_.PrintError(kElevatedMessage);
    return kExitNoPlayer;
  }

 private:
  const Options& options_;
  Host& host_;
  bool refused_ = false;
  std::string failing_;  // the line of the write failure that lasts; empty for none
};

// The outer loop looks at the player once per tick; the inner one passes the time until the next
// tick and writes the file when it is due. A lasting write failure returns 3, and a request to end
// goes through FollowState::End.
int RunFollow(const Options& options, PlayerLink& player, PlayerFinder& finder, SessionDirectory& sessions,
              Host& host) {
  LineFollower lines;
  FileSchedule file;
  FollowState state(options, host);
  std::uint64_t nextTick = host.NowMs();
  for (;;) {
    const Look look = LookAtPlayer(options, player, finder, sessions);
    state.Looked(look);
    if (Answered(look.result)) {
      if (options.output) {
        // Only offered here; the write itself waits for Due in the inner loop.
        file.Offer(ContentOf(options, look));
      } else if (const std::optional<std::string> line = lines.Next(look.text)) {
        // A failed print means nobody reads any more, which is a normal end.
        if (!host.Print(OutputText(*line + '\n'))) return kExitDone;
      }
    }
    // Counted from the planned tick, not from now, so the time a look takes does not add up: ticks
    // stay at 0, 200, 400.
    nextTick += kFollowPeriodMs;
    for (;;) {
      std::uint64_t now = host.NowMs();
      if (options.output) {
        if (const std::optional<std::string> content = file.Due(now)) {
          if (const std::optional<int> status = state.Write(file, *content, now)) return *status;
          // The write may have spent time on retries, so the clock is read again before the tick
          // is judged.
          now = host.NowMs();
        }
      }
      // With nextTick at 1000, a now of 1150 keeps the rhythm and the following tick is due at
      // 1200; a now of 1500 moves it to 1700.
      if (now >= nextTick) {
        // A tick that took longer than the period starts the next one now, not a burst of them.
        if (now > nextTick + kFollowPeriodMs) nextTick = now;
        break;
      }
      // Cannot wrap around, as now is below nextTick here.
      std::uint64_t wait = nextTick - now;
      if (options.output) {
        // Wakes early for a write due before the tick, and the loop then asks Due again.
        if (const std::optional<std::uint64_t> due = file.WaitUntilDue(now); due && *due < wait) wait = *due;
      }
      if (!host.Wait(wait)) return state.End();
    }
  }
}

}  // namespace

int RunCtl(const Options& options, PlayerLink& player, PlayerDirectory& directory, SessionDirectory& sessions,
           Host& host, const std::string& version) {
  PlayerFinder finder(player, directory, options.player);
  switch (options.action) {
    case Action::Help: host.Print(OutputText(UsageText() + '\n')); return kExitDone;
    case Action::Version: host.Print(OutputText("mirrowenctl " + version + '\n')); return kExitDone;
    case Action::List: return RunList(options, player, directory, sessions, host);
    case Action::Command:
    case Action::PlayPause: return RunCommand(options, player, finder, sessions, host);
    case Action::Status:
    case Action::Metadata: return options.follow ? RunFollow(options, player, finder, sessions, host)
                                                 : RunOnce(options, player, finder, sessions, host);
    case Action::HotKeys: break;  // asked of Mirrowen, not of the player: ctl/HotKeysCommand.h
  }
  // A hot-key action that gets this far counts as a usage error.
  return kExitUsage;
}

}  // namespace mirrowen::ctl
