#pragma once
// mirrowenctl's commands and options: the command table, the parse of the arguments and the usage
// text made from the table. Platform-free; the arguments arrive as UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ctl/Metadata.h"
#include "ctl/Template.h"
#include "hotkeys/SuspendRequest.h"

namespace mirrowen::ctl {

enum class Action { Command, PlayPause, Status, Metadata, List, HotKeys, Help, Version };

struct CommandInfo {
  const char* verb;
  Action action;
  std::uint32_t command;  // the player's command id, for Action::Command
  const char* help;
  const char* argument = "";  // what may follow the verb, as the usage names it
};

extern const std::vector<CommandInfo> kCommands;

struct Options {
  Action action = Action::Help;
  std::uint32_t command = 0;
  std::optional<MetaKey> key;        // metadata KEY
  std::optional<Template> format;    // -f
  bool follow = false;               // -F
  std::optional<std::string> output; // -o FILE
  std::string stopped;               // --stopped TEXT
  bool keep = false;                 // --keep: the file keeps its last text when a follow ends
  bool json = false;                 // --json
  std::string player;                // -p NAME; empty for the first player the system finds
  SuspendRequest hotKeys = SuspendRequest::Status;  // hotkeys WORD
};

// The options, or nullopt with error set to a message naming the bad argument.
std::optional<Options> ParseArguments(const std::vector<std::string>& arguments, std::string& error);

// The --help text, lines joined by "\n".
std::string UsageText();

// The command play-pause sends for the player's status answer: pause while it plays or is
// paused (a paused player resumes on it), play otherwise.
std::uint32_t PlayPauseCommand(std::int32_t status);

// Whether a process file name is NAME: without case (ASCII letters), ".exe" optional in NAME.
bool ProcessNameMatches(std::string_view fileName, std::string_view name);

}  // namespace mirrowen::ctl
