/*
 * Drives the command-line parser with argument vectors and checks what comes back: filled Options,
 * or no value and the exact message the user reads. The accepted verbs are held against both
 * kCommands and the usage text, so table, parser and help cannot drift apart unnoticed. The last
 * test covers two helpers that work without the parser: the choice behind play-pause and the
 * matching of process names.
 */
#include "ctl/Arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/PlayerProtocol.h"

namespace mirrowen::ctl {
namespace {

using Args = std::vector<std::string>;

// The command is 0 for verbs that send no fixed player command; play-pause is one of them because
// its command depends on the player's state.
TEST(CtlArguments, EveryCommandOfTheTableParsesToItsActionAndId) {
  struct Case {
    const char* verb;
    Action action;
    std::uint32_t command;
    const char* word = nullptr;  // what the verb takes
  };
  const Case cases[] = {
      {"play", Action::Command, PC_PLAY},           {"pause", Action::Command, PC_PAUSE},
      {"play-pause", Action::PlayPause, 0},         {"stop", Action::Command, PC_STOP},
      {"next", Action::Command, PC_NEXT},           {"previous", Action::Command, PC_PREVIOUS},
      {"volume-up", Action::Command, PC_VOLUMEUP},  {"volume-down", Action::Command, PC_VOLUMEDOWN},
      {"open", Action::Command, PC_OPENFILES},      {"status", Action::Status, 0},
      {"metadata", Action::Metadata, 0},            {"list", Action::List, 0},
      {"hotkeys", Action::HotKeys, 0, "status"},
  };
  // Ties the rows to kCommands by count: a verb added there without a row here stops the test
  // before the loop.
  ASSERT_EQ(std::size(cases), kCommands.size());
  const std::string usage = UsageText();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verb);
    std::string error;
    const std::optional<Options> options =
        ParseArguments(c.word ? Args{c.verb, c.word} : Args{c.verb}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->action, c.action);
    EXPECT_EQ(options->command, c.command);
    // The newline, the indent and the trailing blank pin the verb as a whole word at the start of
    // a usage line, so play is not found by way of play-pause.
    EXPECT_NE(usage.find(std::string("\n  ") + c.verb + ' '), std::string::npos);
  }
}

// Every command's and option's description starts in one column, the KEY after metadata too.
TEST(CtlArguments, UsageDescriptionsShareOneColumn) {
  const std::string usage = UsageText();
  EXPECT_NE(usage.find("\n  metadata [KEY]  "), std::string::npos) << usage;
  EXPECT_NE(usage.find("\n  play-pause  "), std::string::npos) << usage;
  EXPECT_NE(usage.find("pause when playing, resume when paused, play when stopped"), std::string::npos);
  // Each find stops at the newline before an indented line; without the step past it the next find
  // would return the same place for ever.
  for (std::size_t at = 0; (at = usage.find("\n  ", at)) != std::string::npos; ++at) {
    // On a last line without a newline the inner find gives npos, and substr cuts the huge count
    // down to what is left.
    const std::string line = usage.substr(at + 1, usage.find('\n', at + 1) - at - 1);
    SCOPED_TRACE(line);
    // An ASSERT, because line[26] below needs the length. Columns 24 and 25 must be blank, which
    // leaves 22 characters after the indent for a verb and its argument.
    ASSERT_GT(line.size(), 27u);
    EXPECT_EQ(line.substr(24, 2), "  ");
    EXPECT_NE(line[26], ' ');
  }
}

TEST(CtlArguments, OptionsInShortLongAndEqualsFormsAnywhere) {
  std::string error;
  const std::optional<Options> options = ParseArguments(
      {"-F", "metadata", "--format={{title|none}}", "-o", "C:\\n.txt", "--stopped", "idle", "--player", "Winamp"},
      error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->follow);
  ASSERT_TRUE(options->format);
  // Only title counts as a key: the word after the bar is not taken for a second one.
  EXPECT_EQ(options->format->keys, KeyBit(MetaKey::Title));
  EXPECT_EQ(options->output, "C:\\n.txt");
  EXPECT_EQ(options->stopped, "idle");
  EXPECT_EQ(options->player, "Winamp");

  const std::optional<Options> key = ParseArguments({"metadata", "title", "--json"}, error);
  ASSERT_TRUE(key) << error;
  EXPECT_EQ(key->key, MetaKey::Title);
  EXPECT_TRUE(key->json);
  const std::optional<Options> help = ParseArguments({"stop", "-h"}, error);
  ASSERT_TRUE(help);
  EXPECT_EQ(help->action, Action::Help);
  EXPECT_EQ(ParseArguments({"--version"}, error)->action, Action::Version);
}

// Each bad use is refused with a message naming what is wrong.
TEST(CtlArguments, BadUsageNamesTheArgument) {
  struct Case {
    Args arguments;
    const char* message;
  };
  // An unknown or incomplete option is quoted as typed, but a known one that does not fit the verb
  // goes by its long name: next -f x speaks of '--format'. A value given to an option that takes
  // none makes the whole argument unknown, as --follow=yes shows.
  const Case cases[] = {
      {{}, "no command given (mirrowenctl --help lists them)"},
      {{"rewind"}, "unknown command 'rewind'"},
      {{"status", "--colour"}, "unknown option '--colour'"},
      {{"status", "-x"}, "unknown option '-x'"},
      {{"play", "--follow=yes"}, "unknown option '--follow=yes'"},
      {{"status", "-f"}, "'-f' needs a TEMPLATE"},
      {{"metadata", "artist"}, "unknown key 'artist'"},
      {{"metadata", "title", "length"}, "unexpected argument 'length'"},
      {{"stop", "now"}, "unexpected argument 'now'"},
      {{"status", "-f", "{{titel}}"}, "unknown key 'titel' in the format"},
      {{"status", "-f", "a {{title"}, "unclosed '{{' in the format: '{{title'"},
      {{"next", "-f", "x"}, "'--format' works with status and metadata only"},
      {{"list", "-F"}, "'--follow' works with status and metadata only"},
      {{"play", "-o", "f.txt"}, "'--output' works with status and metadata only"},
      {{"status", "--json"}, "'--json' works with metadata only"},
      {{"status", "--stopped", "x"}, "'--stopped' works with --output only"},
      {{"status", "-o", "f", "--keep"}, "'--keep' works with --follow and --output only"},
      {{"status", "-F", "--keep"}, "'--keep' works with --follow and --output only"},
      {{"metadata", "--json", "-f", "x"}, "'--json' and '--format' cannot go together"},
      {{"metadata", "title", "-f", "x"}, "'--format' and a metadata KEY cannot go together"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseArguments(c.arguments, error));
    EXPECT_EQ(error, c.message);
  }
}

// Paused yields PC_PAUSE just as playing does, since that command also resumes. A status outside
// the three known ones, here 7, plays as if stopped.
TEST(CtlArguments, PlayPauseAndProcessNames) {
  EXPECT_EQ(PlayPauseCommand(kStatusPlaying), PC_PAUSE);
  EXPECT_EQ(PlayPauseCommand(kStatusPaused), PC_PAUSE);
  EXPECT_EQ(PlayPauseCommand(kStatusStopped), PC_PLAY);
  EXPECT_EQ(PlayPauseCommand(7), PC_PLAY);

  struct Case {
    const char* fileName;
    const char* name;
    bool matches;
  };
  // Case is ignored and the asked name may leave out .exe, but the rest must match whole: neither
  // a shorter name nor a longer file name passes. An asked .exe is not dropped to fit a file name
  // without one.
  const Case cases[] = {
      {"winamp.exe", "winamp.exe", true}, {"Winamp.EXE", "WINAMP", true}, {"winamp.exe", "winamp", true},
      {"winamp.exe", "winam", false},     {"winamp", "winamp.exe", false}, {"winamp2.exe", "winamp", false},
      {"", "winamp", false},              {"demo-player.exe", "Demo-Player.exe", true},
  };
  for (const Case& c : cases) EXPECT_EQ(ProcessNameMatches(c.fileName, c.name), c.matches) << c.fileName << " " << c.name;
}

}  // namespace
}  // namespace mirrowen::ctl
