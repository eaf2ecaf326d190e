/*
 * Turns the argument list into one checked Options value, and builds the usage text from the same
 * tables the parse reads, so a command's or an option's row serves both. ParseArguments first
 * sorts the arguments into options and plain words, lets the words choose the command, then checks
 * which options may go together. The first problem found ends the parse with error set and nullopt
 * returned. The last two functions serve the running of a command: one picks what play-pause
 * sends, the other compares a process name with NAME.
 */
#include "ctl/Arguments.h"

#include "player/PlayerProtocol.h"
#include "text/Ascii.h"

namespace mirrowen::ctl {

// Rows appear in the usage in this order. The command id is read only for Action::Command, so the
// other rows hold 0; a row without a last field keeps the empty argument, and the usage then shows
// the verb alone.
const std::vector<CommandInfo> kCommands = {
    {"play", Action::Command, PC_PLAY, "start playing (the player may open its file dialog)"},
    {"pause", Action::Command, PC_PAUSE, "pause, or resume when paused"},
    {"play-pause", Action::PlayPause, 0, "pause when playing, resume when paused, play when stopped"},
    {"stop", Action::Command, PC_STOP, "stop"},
    {"next", Action::Command, PC_NEXT, "the next track"},
    {"previous", Action::Command, PC_PREVIOUS, "the previous track"},
    {"volume-up", Action::Command, PC_VOLUMEUP, "volume up a step"},
    {"volume-down", Action::Command, PC_VOLUMEDOWN, "volume down a step"},
    {"open", Action::Command, PC_OPENFILES, "the player's Open File(s) dialog"},
    {"status", Action::Status, 0, "Playing, Paused or Stopped"},
    {"metadata", Action::Metadata, 0, "every key as \"key: value\" lines, or the one value", "[KEY]"},
    {"list", Action::List, 0, "one line per player window and media session: name, id, title"},
    {"hotkeys", Action::HotKeys, 0, "suspend, resume, toggle or status: Mirrowen's hot keys", "ACTION"},
};

namespace {

// A row with a value makes the parse take one, after "=" or from the next argument; a row with
// nullptr there refuses "=value".
struct OptionInfo {
  const char* shortName;  // "" for none
  const char* longName;
  const char* value;      // the value's name; nullptr for a switch
  const char* help;
};

// ParseArguments compares the long names by their text, so renaming one here means changing its
// branch there as well.
constexpr OptionInfo kOptions[] = {
    {"-f", "--format", "TEMPLATE", "with status or metadata: the text, {{key}} or {{key|text}} replaced"},
    {"-F", "--follow", nullptr, "print again each time the text changes, until ended"},
    {"-o", "--output", "FILE", "write the text to FILE, replaced whole, instead of printing it"},
    {"", "--stopped", "TEXT", "with --output: what FILE holds while nothing plays (default: empty)"},
    {"", "--keep", nullptr, "with --follow --output: FILE keeps the last text at the end, not TEXT"},
    {"", "--json", nullptr, "metadata as one JSON object"},
    {"-p", "--player", "NAME", "only the player whose process file name, or session's name or app id, is NAME"},
    {"-h", "--help", nullptr, "this text"},
    {"", "--version", nullptr, "the version"},
};

struct HotKeysWord {
  const char* word;
  SuspendRequest request;
};

// The message for a missing word in ParseArguments spells these out by hand, so a new word has to
// be added there too.
constexpr HotKeysWord kHotKeysWords[] = {
    {"suspend", SuspendRequest::Suspend},
    {"resume", SuspendRequest::Resume},
    {"toggle", SuspendRequest::Toggle},
    {"status", SuspendRequest::Status},
};
// The column where every command's and option's description begins, after two spaces.
constexpr std::size_t kNamesWidth = 24;

// Never cuts: a text of width or more comes back as it is and would run straight into the
// description. The longest option, "-f, --format TEMPLATE", has 21 characters and gets 3 spaces to
// reach 24.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

std::string UsageText() {
  std::string text = "usage: mirrowenctl [OPTIONS] COMMAND\ncommands:";
  for (const CommandInfo& command : kCommands) {
    std::string names = command.verb;
    if (*command.argument) names.append(" ").append(command.argument);
    text += "\n  " + Padded(names, kNamesWidth) + command.help;
  }
  text += "\nkeys:";
  for (const MetaKeyInfo& key : kMetaKeys) {
    text += ' ';
    text += key.name;
  }
  text += "\noptions:";
  for (const OptionInfo& option : kOptions) {
    // Four spaces stand in for a missing short name, the width of "-f, ", so that the long names
    // line up.
    std::string names = *option.shortName ? std::string(option.shortName) + ", " : "    ";
    names += option.longName;
    if (option.value) names.append(" ").append(option.value);
    text += "\n  " + Padded(names, kNamesWidth) + option.help;
  }
  text += "\nexit status: 0 done, 1 no player or no answer, 2 bad usage, 3 FILE not written, 4 not for a media session";
  return text;
}

// The arguments must not include the program's own name. Options and words may come in any order,
// as the words are only looked at after the loop.
std::optional<Options> ParseArguments(const std::vector<std::string>& arguments, std::string& error) {
  Options options;
  std::vector<std::string> words;
  bool help = false, version = false;
  std::optional<std::string> format;
  bool stoppedGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A lone "-" and an empty argument are too short for an option and count as words.
    if (argument.size() < 2 || argument[0] != '-') {
      words.push_back(argument);
      continue;
    }
    // "--name=value" gives the value in the same argument.
    std::string name = argument;
    std::optional<std::string> inlineValue;
    // Only long names are split, so "-f=x" is looked up whole and is unknown. The first "="
    // divides: "--format=a=b" gives the value "a=b", and "--output=" gives an empty value, not a
    // missing one.
    if (const std::size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string::npos) {
      name = argument.substr(0, equals);
      inlineValue = argument.substr(equals + 1);
    }
    const OptionInfo* option = nullptr;
    for (const OptionInfo& candidate : kOptions) {
      if (name == candidate.longName || (*candidate.shortName && name == candidate.shortName)) option = &candidate;
    }
    // A switch with a value, such as "--json=1", is refused here as well, with the whole argument
    // in the message.
    if (!option || (inlineValue && !option->value)) {
      error = "unknown option '" + argument + "'";
      return std::nullopt;
    }
    std::string value;
    if (option->value) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < arguments.size()) {
        // The next argument is taken whatever it looks like: "-o --json" names a file "--json".
        // Moving i on keeps the loop from reading the value again as an option or a word.
        value = arguments[++i];
      } else {
        error = "'" + name + "' needs a " + option->value;
        return std::nullopt;
      }
    }
    const std::string_view longName = option->longName;
    // A repeated option overwrites the earlier one: "-o a -o b" leaves b. The last else stands for
    // --version, so a new row in kOptions needs its own branch before it.
    if (longName == "--format") format = value;
    else if (longName == "--follow") options.follow = true;
    else if (longName == "--output") options.output = value;
    else if (longName == "--stopped") options.stopped = value, stoppedGiven = true;
    else if (longName == "--keep") options.keep = true;
    else if (longName == "--json") options.json = true;
    else if (longName == "--player") options.player = value;
    else if (longName == "--help") help = true;
    else version = true;
  }
  // Answered before the words are looked at, so that neither needs a command; help wins when both
  // are given. An unknown option still fails, since the loop above has run to its end.
  if (help || version) {
    options.action = help ? Action::Help : Action::Version;
    return options;
  }
  if (words.empty()) {
    error = "no command given (mirrowenctl --help lists them)";
    return std::nullopt;
  }
  const CommandInfo* command = nullptr;
  for (const CommandInfo& candidate : kCommands) {
    if (words[0] == candidate.verb) command = &candidate;
  }
  if (!command) {
    error = "unknown command '" + words[0] + "'";
    return std::nullopt;
  }
  options.action = command->action;
  options.command = command->command;
  const bool metadata = options.action == Action::Metadata;
  if (options.action == Action::HotKeys) {
    const HotKeysWord* found = nullptr;
    for (const HotKeysWord& candidate : kHotKeysWords) {
      // The size test comes first because words[1] exists only when something followed "hotkeys".
      if (words.size() >= 2 && words[1] == candidate.word) found = &candidate;
    }
    if (!found) {
      error = words.size() < 2 ? "'hotkeys' needs suspend, resume, toggle or status"
                               : "unknown hotkeys word '" + words[1] + "'";
      return std::nullopt;
    }
    options.hotKeys = found->request;
    if (words.size() > 2) {
      error = "unexpected argument '" + words[2] + "'";
      return std::nullopt;
    }
  } else if (metadata && words.size() == 2) {
    options.key = FindMetaKey(words[1]);
    if (!options.key) {
      error = "unknown key '" + words[1] + "'";
      return std::nullopt;
    }
  } else if (words.size() > 1) {
    // After metadata the second word is a KEY, so the first one too many is words[2]; other
    // commands take no word, so it is words[1]. "metadata title x" names x, "stop now" names now.
    error = "unexpected argument '" + words[metadata ? 2 : 1] + "'";
    return std::nullopt;
  }
  const bool text = metadata || options.action == Action::Status;
  const auto refuse = [&](const char* what, const char* where) {
    error = std::string("'") + what + "' works with " + where + " only";
    return std::nullopt;
  };
  if (format && !text) return refuse("--format", "status and metadata");
  if (options.follow && !text) return refuse("--follow", "status and metadata");
  if (options.output && !text) return refuse("--output", "status and metadata");
  if (options.json && !metadata) return refuse("--json", "metadata");
  // Tested by the flag, because an empty TEXT would look the same as the default in
  // options.stopped.
  if (stoppedGiven && !options.output) return refuse("--stopped", "--output");
  if (options.keep && !(options.follow && options.output)) return refuse("--keep", "--follow and --output");
  if (options.json && format) {
    error = "'--json' and '--format' cannot go together";
    return std::nullopt;
  }
  if (format && options.key) {
    error = "'--format' and a metadata KEY cannot go together";
    return std::nullopt;
  }
  // Parsed last, so that a wrong combination is reported before a mistake inside the template.
  if (format) {
    options.format = ParseTemplate(*format, error);
    if (!options.format) return std::nullopt;
  }
  return options;
}

std::uint32_t PlayPauseCommand(std::int32_t status) {
  return status == kStatusPlaying || status == kStatusPaused ? PC_PAUSE : PC_PLAY;
}

// The size test also keeps substr from throwing when the file name is shorter than NAME. With NAME
// "player" (6) and "Player.EXE" (10 = 6 + 4), the tail from 6 equals ".exe" and the first 6
// letters match, both without case.
bool ProcessNameMatches(std::string_view fileName, std::string_view name) {
  if (AsciiEqualNoCase(fileName, name)) return true;
  return fileName.size() == name.size() + 4 && AsciiEqualNoCase(fileName.substr(name.size()), ".exe") &&
         AsciiEqualNoCase(fileName.substr(0, name.size()), name);
}

}  // namespace mirrowen::ctl
