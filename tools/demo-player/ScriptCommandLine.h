#pragma once
// The demo player driven from a command line: "demo-player --title TEXT --state paused" sends
// those requests to the player already running, instead of starting another one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace demoplayer {

// The requests a command line asks for, in its order, each encoded as ScriptProtocol.h has it.
struct ScriptCommands {
  std::vector<std::vector<std::uint8_t>> Requests;
  std::string Error;  // why the words were refused; then Requests is empty
};

// Words that make a command line one for the running player (its first word is one of them):
//   --title TEXT            the window text, exactly, as Unicode ("3. Intro - Winamp")
//   --auto-title            the window text follows the track again
//   --state playing|paused|stopped   what the player answers for its state
//   --time MS               what it answers for the position, in milliseconds
//   --length SECONDS        what it answers for the track's length
//   --answer ID ARG VALUE   what it answers to query ID with argument ARG
//   --clear-answers         every answer back to the player's own
// nullopt when the first word is none of them: the command line starts a player.
std::optional<ScriptCommands> ParseScriptCommands(const std::vector<std::u16string>& words);

}  // namespace demoplayer
