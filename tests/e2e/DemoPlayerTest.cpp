/*
 * Starts real demo player processes with chosen start options and checks them from outside along
 * two paths. Window messages ask queries, give commands and read titles, while the script client
 * changes what the player answers and reads back its real state, its logs and its counts. A test
 * builds a Player and must see Ready() hold before anything else, since even the window handle
 * comes from the script client. Tests that compare logs or counts call Reset() first, and those
 * that need an exact position start the player with a fixed clock.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "player/PlayerProtocol.h"
#include "support/Harness.h"
#include "testkit/PlayerScript.h"

namespace e2e {
namespace {

using namespace mirrowen;
using demoplayer::LengthMode;

// One demo player process, scripted through its client.
struct Player {
  // Declared before the script client, so the client is destroyed first and the process object
  // outlives it.
  ChildProcess process;
  // Empty when the process did not start or the client could not attach. The other methods
  // dereference it without a check.
  std::optional<PlayerScript> script;

  // A fatal gtest assertion cannot be used in a constructor, so a failed start is left as an empty
  // script for the test to assert through Ready().
  explicit Player(const std::string& args) {
    process = ChildProcess::Start(ExePath("demo-player.exe"), args);
    if (process.Started()) script = PlayerScript::Attach(process.Pid());
  }
  bool Ready() const { return script.has_value(); }
  HWND Window() const { return script->Window(); }

  // The argument travels in WPARAM and the query id in LPARAM; the answer is the message's own
  // result. Nothing comes back when the send fails or takes over 2 s, which keeps a lost reply
  // apart from a real answer of -1.
  std::optional<std::int32_t> Ask(std::int32_t queryId, std::int32_t argument) const {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(Window(), kPlayerQueryMessage, static_cast<WPARAM>(argument), queryId, SMTO_NORMAL, 2000,
                             &result)) {
      return std::nullopt;
    }
    // Only the low 32 bits count, so -1 reads as -1 whether or not the player's result was
    // sign-extended to 64 bits.
    return static_cast<std::int32_t>(result);
  }
  // Sends rather than posts, so the command has been handled when this returns and a following Ask
  // sees its effect. A timeout after 2 s is not reported; it shows only in the checks that follow.
  void Command(std::uint32_t id) const {
    SendMessageTimeoutA(Window(), kPlayerCommandMessage, id, 0, SMTO_NORMAL, 2000, nullptr);
  }
  // WM_GETTEXTLENGTH itself. Under Wine, GetWindowTextLengthA on another process's window reads
  // the stored text and sends no message, and an ANSI send cuts a report above the real length
  // down to it; the wide send carries the player's answer unchanged.
  int LengthByMessage() const {
    DWORD_PTR length = 0;
    // INT_MIN marks a failed send, because -1 is a length the player can be told to report.
    if (!SendMessageTimeoutW(Window(), WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 2000, &length)) return INT_MIN;
    return static_cast<int>(static_cast<LRESULT>(length));
  }
  // A reader that asks the length first, then reads into a buffer of length + 1.
  std::string ReadTitle() const {
    // A negative or failed length counts as 0. The buffer then holds just the terminator and the
    // title reads as empty.
    const int length = LengthByMessage();
    std::string text(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, '\0');
    // The copied count, not the reported length, decides the result. For "Intro" the length is 5,
    // the buffer 6 bytes and the copy 5; a reported length that is too short cuts the text here.
    const int copied = GetWindowTextA(Window(), text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(copied < 0 ? 0 : copied));
    return text;
  }
  // The whole title, whatever length the player reports.
  std::string FullTitle() const {
    // Twice the 65536 bytes of the longest ANSI text these tests set. No length is asked, so a
    // report of -1 or INT32_MAX does no harm, and a change armed for the next length query is not
    // used up.
    std::string text(1 << 17, '\0');
    const int copied = GetWindowTextA(Window(), text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(copied < 0 ? 0 : copied));
    return text;
  }
};

// A query and the answer it must give. The argument matters as much as the id: PQ_TIME with 0 is
// the position in milliseconds, with 1 the track length in seconds.
struct Expected {
  std::int32_t queryId;
  std::int32_t argument;
  std::int32_t answer;
};

// Second track, paused clock at 1:23.456: every built-in answer of the query table.
TEST(DemoPlayer, AnswersFromItsOwnStateAndNamesTheTrack) {
  // Tracks count from 0 here and in PQ_LISTPOS, but from 1 in the title, so --track=1 gives list
  // position 1 and a title that starts with "2.".
  Player player("--playing --fixed-clock --track=1 --position=83456");
  ASSERT_TRUE(player.Ready());
  const Expected table[] = {
      {PQ_STATUS, 0, kStatusPlaying}, {PQ_TIME, 0, 83456}, {PQ_TIME, 1, 187}, {PQ_TIME, 2, -1},
      {PQ_LISTLENGTH, 0, 5},          {PQ_LISTPOS, 0, 1},  {PQ_INFO, 0, 48},  {PQ_INFO, 1, 192},
      {PQ_INFO, 2, 2},                {9999, 0, 1},        {0, 0, 0x5092},
  };
  for (const Expected& row : table) {
    // Ask returns an optional, and an empty one equals no number, so a timeout fails the row too.
    EXPECT_EQ(player.Ask(row.queryId, row.argument), row.answer) << "query " << row.queryId << " arg " << row.argument;
  }
  EXPECT_EQ(WindowText(player.Window()), "2. Copper Kettle Waltz - Winamp");
}

TEST(DemoPlayer, StartOptionsChooseThePlayState) {
  const std::pair<const char*, std::int32_t> table[] = {
      {"--stopped", kStatusStopped}, {"--paused", kStatusPaused}, {"--playing", kStatusPlaying}};
  for (const auto& [args, status] : table) {
    // Built inside the loop, so each option meets a fresh process and no state carries over from
    // the row before.
    Player player(args);
    ASSERT_TRUE(player.Ready()) << args;
    EXPECT_EQ(player.Ask(PQ_STATUS, 0), status) << args;
  }
}

TEST(DemoPlayer, CarriesOutCommandsAndLogsThemInOrder) {
  Player player("--stopped --fixed-clock --track=0");
  ASSERT_TRUE(player.Ready());
  // Empties the command log, so that entry i of the log can be matched with steps[i] at the end.
  ASSERT_TRUE(player.script->Reset());
  // What must hold once the command is done. A row starts from the state the rows above it left,
  // so adding, removing or moving one changes what later rows must expect.
  struct Step {
    std::uint32_t command;
    std::int32_t status;
    std::int32_t listPos;
    const char* title;
  };
  const Step steps[] = {
      {PC_PLAY, kStatusPlaying, 0, "1. Harbour Lights at Noon - Winamp"},
      {PC_PAUSE, kStatusPaused, 0, "1. Harbour Lights at Noon - Winamp [Paused]"},
      {PC_PAUSE, kStatusPlaying, 0, "1. Harbour Lights at Noon - Winamp"},
      {PC_NEXT, kStatusPlaying, 1, "2. Copper Kettle Waltz - Winamp"},
      {PC_PREVIOUS, kStatusPlaying, 0, "1. Harbour Lights at Noon - Winamp"},
      {PC_PREVIOUS, kStatusPlaying, 0, "1. Harbour Lights at Noon - Winamp"},  // the first: no wrap
      {PC_NEXT, kStatusPlaying, 1, "2. Copper Kettle Waltz - Winamp"},
      {PC_NEXT, kStatusPlaying, 2, "3. Signal from Vol. 9 - Winamp"},
      {PC_NEXT, kStatusPlaying, 3, "4. The Long Tide - Winamp"},
      {PC_NEXT, kStatusPlaying, 4, "5. Paper Lanterns - Winamp"},
      {PC_NEXT, kStatusPlaying, 4, "5. Paper Lanterns - Winamp"},  // the last: no wrap
      {PC_PAUSE, kStatusPaused, 4, "5. Paper Lanterns - Winamp [Paused]"},
      {PC_PREVIOUS, kStatusPlaying, 3, "4. The Long Tide - Winamp"},  // from paused it plays
      {PC_VOLUMEUP, kStatusPlaying, 3, "4. The Long Tide - Winamp"},
      {PC_VOLUMEDOWN, kStatusPlaying, 3, "4. The Long Tide - Winamp"},
      {PC_OPENFILES, kStatusPlaying, 3, "4. The Long Tide - Winamp"},
      {12345, kStatusPlaying, 3, "4. The Long Tide - Winamp"},  // unknown: logged, no effect
      {PC_STOP, kStatusStopped, 3, "4. The Long Tide - Winamp [Stopped]"},
  };
  // PC_OPENFILES runs a modal dialog inside the command. At 50 ms it closes long before the 2 s
  // limit of Command().
  ASSERT_TRUE(player.script->SetDialogMs(50));
  const std::int32_t volumeBefore = player.script->State().volume;
  std::int32_t volumeAfterUp = 0;
  for (const Step& step : steps) {
    player.Command(step.command);
    EXPECT_EQ(player.Ask(PQ_STATUS, 0), step.status) << step.command;
    EXPECT_EQ(player.Ask(PQ_LISTPOS, 0), step.listPos) << step.command;
    EXPECT_EQ(WindowText(player.Window()), step.title) << step.command;
    // Read in the middle of the run, because the volume-down step that follows takes the change
    // back before the loop ends.
    if (step.command == PC_VOLUMEUP) volumeAfterUp = player.script->State().volume;
  }
  EXPECT_EQ(volumeAfterUp, volumeBefore + 4);  // steps of 4 of 255
  EXPECT_EQ(player.script->State().volume, volumeBefore);
  EXPECT_EQ(player.script->State().openFilesCount, 1u);
  EXPECT_EQ(player.Ask(PQ_TIME, 0), -1);  // stopped: no position

  const std::vector<PlayerCommand> log = player.script->Commands();
  // Fatal, because the loop below indexes the log and the steps with the same i.
  ASSERT_EQ(log.size(), std::size(steps));
  for (std::size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].id, steps[i].command) << i;
    EXPECT_EQ(log[i].lParam, 0) << i;
    if (i > 0) {
      // Strictly greater: two commands with the same stamp would fail, as their order could not be
      // told from the log.
      EXPECT_GT(log[i].qpc, log[i - 1].qpc) << i;
    }
  }
  ASSERT_TRUE(player.script->Reset());
  EXPECT_TRUE(player.script->Commands().empty());
  // The log must still take entries after a reset, counting from zero again, so a single command
  // satisfies the wait.
  player.Command(PC_NEXT);
  EXPECT_TRUE(player.script->WaitForCommands(1, 2000));
}

TEST(DemoPlayer, ClockRunsWhilePlayingMovesOnAtTheEndAndStopsAfterTheLast) {
  // No fixed clock, since time has to pass: 244000 ms of 245 s leaves one second to play, well
  // inside the 5 s wait.
  Player player("--playing --track=0 --position=244000");  // 245 s track
  ASSERT_TRUE(player.Ready());
  EXPECT_TRUE(WaitUntil([&] { return player.Ask(PQ_LISTPOS, 0) == 1; }, 5000));
  EXPECT_TRUE(WaitUntil([&] { return WindowText(player.Window()) == "2. Copper Kettle Waltz - Winamp"; }, 2000));
  // A query that times out counts as position 0, which means not yet, and the wait goes on.
  EXPECT_TRUE(WaitUntil([&] { return player.Ask(PQ_TIME, 0).value_or(0) >= 300; }, 5000));
  EXPECT_EQ(player.Ask(PQ_STATUS, 0), kStatusPlaying);

  Player last("--playing --track=4 --position=97000");  // 98 s track, the last one
  ASSERT_TRUE(last.Ready());
  EXPECT_TRUE(WaitUntil([&] { return last.Ask(PQ_STATUS, 0) == kStatusStopped; }, 5000));
  EXPECT_EQ(last.Ask(PQ_LISTPOS, 0), 4);
  EXPECT_EQ(last.Ask(PQ_TIME, 0), -1);
  // Polled rather than read once, which gives the title up to 2 s to follow the change of state.
  EXPECT_TRUE(WaitUntil([&] { return WindowText(last.Window()) == "5. Paper Lanterns - Winamp [Stopped]"; }, 2000));
}

// The answers and window texts of the states and profiles the player shows.
TEST(DemoPlayer, StatesAndProfilesAnswerAsThePlayerDoes) {
  // The answers may cover just some of the queries; a row lists those that its options make
  // interesting.
  struct Case {
    const char* args;
    std::vector<Expected> answers;
    const char* text;
    bool unicode;
  };
  // The imitation rows answer against the facts: started paused on the third track, the player
  // says it is playing at list position 0, though its title names track 3. A stream has a running
  // position but no length, so PQ_TIME with 1 gives -1.
  const Case cases[] = {
      {"--empty",
       {{PQ_STATUS, 0, kStatusStopped}, {PQ_LISTLENGTH, 0, 0}, {PQ_LISTPOS, 0, 0}, {PQ_TIME, 0, -1}, {PQ_TIME, 1, -1}},
       "Winamp 5.9.2 Build 10042", true},
      {"--stream --playing --fixed-clock --position=66000",
       {{PQ_STATUS, 0, kStatusPlaying}, {PQ_TIME, 0, 66000}, {PQ_TIME, 1, -1}, {PQ_INFO, 0, 44}},
       "1. Night Owls - Slow Rain (Harbour FM) - Winamp", true},
      {"--stopped --track=1", {{PQ_TIME, 0, -1}, {PQ_TIME, 1, 187}}, "2. Copper Kettle Waltz - Winamp [Stopped]", true},
      {"--no-number --paused --track=2", {{PQ_STATUS, 0, kStatusPaused}, {PQ_LISTPOS, 0, 2}},
       "Signal from Vol. 9 - Winamp [Paused]", true},
      {"--imitation --paused --track=2 --fixed-clock",
       {{PQ_STATUS, 0, kStatusPlaying}, {PQ_LISTPOS, 0, 0}, {PQ_INFO, 0, 22050}, {PQ_INFO, 2, 1}},
       "3. Signal from Vol. 9 - Winamp", false},
      {"--imitation --empty", {{PQ_LISTLENGTH, 0, 0}}, "Winamp v1.x", false},
  };
  for (const Case& c : cases) {
    Player player(c.args);
    ASSERT_TRUE(player.Ready()) << c.args;
    for (const Expected& row : c.answers) {
      EXPECT_EQ(player.Ask(row.queryId, row.argument), row.answer)
          << c.args << ": query " << row.queryId << " arg " << row.argument;
    }
    EXPECT_EQ(WindowText(player.Window()), c.text) << c.args;
    EXPECT_EQ(IsWindowUnicode(player.Window()) != FALSE, c.unicode) << c.args;
  }
  // An empty list's position becomes -1 after Next or Previous; an imitating player never resumes.
  Player empty("--empty");
  ASSERT_TRUE(empty.Ready());
  empty.Command(PC_NEXT);
  // The --empty row above shows 0 before any command, so the -1 is the work of Next.
  EXPECT_EQ(empty.Ask(PQ_LISTPOS, 0), -1);
  Player imitation("--imitation --playing --fixed-clock");
  ASSERT_TRUE(imitation.Ready());
  imitation.Command(PC_PAUSE);
  imitation.Command(PC_PAUSE);
  // Two pauses would bring an ordinary player back to playing. The query answers "playing" either
  // way here, so only the script's state can show that this one stayed paused.
  EXPECT_EQ(imitation.script->State().status, kStatusPaused);
  EXPECT_EQ(imitation.Ask(PQ_STATUS, 0), kStatusPlaying);
}

// The text at step p of the scroll, as the player makes it.
std::string ScrollForm(const std::string& caption, std::size_t p) {
  // While p is inside the caption, its rest comes first, then the separator and the whole caption.
  // With "abc" and p = 1 the text is "bc *** abc".
  if (p < caption.size()) return caption.substr(p) + " *** " + caption;
  // Past the caption, p eats into the leading separator instead. With "abc" and p = 4 the text is
  // "*** abc *** ". A p more than 5 past the caption's size would make substr throw.
  return std::string(" *** ").substr(p - caption.size()) + caption + " *** ";
}

TEST(DemoPlayer, TheTitleScrollsThroughEveryStepAndCanBeHeld) {
  Player player("--stopped --fixed-clock --track=1 --scroll");
  ASSERT_TRUE(player.Ready());
  const std::string caption = "2. Copper Kettle Waltz - Winamp [Stopped]";
  // The caption has 41 characters, so p runs from 0 to 43 and the last three steps start inside
  // the separator.
  for (std::size_t p = 0; p < caption.size() + 3; ++p) {
    // Giving a step holds the scroll there, so the text cannot move on between this call and the
    // read.
    ASSERT_TRUE(player.script->SetTextStyle(demoplayer::kStyleScroll, static_cast<std::int32_t>(p)));
    EXPECT_EQ(WindowText(player.Window()), ScrollForm(caption, p)) << p;
  }
  // The styles are bits and combine: the number goes first, and the scroll then works on the
  // shorter caption.
  ASSERT_TRUE(player.script->SetTextStyle(demoplayer::kStyleScroll | demoplayer::kStyleNoNumber, 0));
  EXPECT_EQ(WindowText(player.Window()), ScrollForm("Copper Kettle Waltz - Winamp [Stopped]", 0));
  // Running, it moves on every 200 ms.
  ASSERT_TRUE(player.script->SetTextStyle(demoplayer::kStyleScroll));
  // The scroll moves although the player runs with --fixed-clock, which holds the play position
  // alone.
  EXPECT_TRUE(WaitUntil([&] { return WindowText(player.Window()) == ScrollForm(caption, 3); }, 5000));
  ASSERT_TRUE(player.script->SetTextStyle(0));
  EXPECT_EQ(WindowText(player.Window()), caption);
}

// Open File(s), and Play on an empty playlist, open a modal dialog inside the command; queries
// are answered meanwhile, and a second Open while it is open is ignored.
TEST(DemoPlayer, OpenAndPlayOnAnEmptyListHoldAModalDialog) {
  // The third case is the counterpart: Play with tracks in the list must open no dialog.
  struct Case {
    const char* args;
    std::uint32_t command;
    bool dialog;
  };
  const Case cases[] = {{"--playing --fixed-clock", PC_OPENFILES, true},
                        {"--empty", PC_PLAY, true},
                        {"--stopped --fixed-clock", PC_PLAY, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Player player(c.args);
    ASSERT_TRUE(player.Ready());
    ASSERT_TRUE(player.script->SetDialogMs(1500));
    // Posted, not sent, because the command does not return until its dialog closes. Sending it
    // would hold the test here for as long as the dialog is open.
    ASSERT_TRUE(PostMessageA(player.Window(), kPlayerCommandMessage, c.command, 0));
    ASSERT_TRUE(player.script->WaitForCommands(1, 2000));
    // For the row without a dialog the wait has to run its full 500 ms and return false.
    EXPECT_EQ(WaitUntil([&] { return player.script->DialogOpen(); }, 500), c.dialog);
    if (!c.dialog) continue;
    EXPECT_TRUE(player.Ask(PQ_LISTLENGTH, 0).has_value());
    ASSERT_TRUE(PostMessageA(player.Window(), kPlayerCommandMessage, c.command, 0));
    // The second command is logged although it opens nothing, so its arrival can be waited for
    // before the dialog is checked.
    ASSERT_TRUE(player.script->WaitForCommands(2, 2000));
    EXPECT_TRUE(player.script->DialogOpen());
    EXPECT_TRUE(WaitUntil([&] { return !player.script->DialogOpen(); }, 5000));
    // Counted after the dialog has closed, so a second one that was merely put off until then
    // would have a chance to show.
    EXPECT_EQ(player.script->DialogsShown(), 1u);
  }
}

TEST(DemoPlayer, OverridesAnswerAnyQueryWithAnyValueUntilCleared) {
  Player player("--playing --fixed-clock --track=2 --position=5000");
  ASSERT_TRUE(player.Ready());
  // The last two pairs go beyond the named queries and take in both ends of the 32-bit range, for
  // the id and for the argument.
  const std::pair<std::int32_t, std::int32_t> queries[] = {
      {PQ_STATUS, 0}, {PQ_TIME, 0},    {PQ_TIME, 1}, {PQ_LISTLENGTH, 0}, {PQ_LISTPOS, 0},
      {PQ_INFO, 0},   {PQ_INFO, 1},    {PQ_INFO, 2}, {4242, -7},         {INT32_MIN, INT32_MAX},
  };
  std::vector<std::int32_t> builtIn;
  // A timeout is stored as INT32_MIN + 1, so the comparison after ClearAnswers() does not match a
  // query that answers normally but failed here.
  for (const auto& [id, argument] : queries) builtIn.push_back(player.Ask(id, argument).value_or(INT32_MIN + 1));

  for (const std::int32_t value : {INT32_MIN, INT32_MAX, -1, 2}) {
    for (const auto& [id, argument] : queries) {
      // From the second value on, this replaces an override that is still set, with no clearing in
      // between.
      ASSERT_TRUE(player.script->SetAnswer(id, argument, value));
      EXPECT_EQ(player.Ask(id, argument), value) << "query " << id << " arg " << argument;
    }
  }
  // An override belongs to its argument alone.
  ASSERT_TRUE(player.script->ClearAnswers());
  ASSERT_TRUE(player.script->SetAnswer(PQ_TIME, 1, -1));
  EXPECT_EQ(player.Ask(PQ_TIME, 0), 5000);

  ASSERT_TRUE(player.script->ClearAnswers());
  for (std::size_t i = 0; i < std::size(queries); ++i) {
    EXPECT_EQ(player.Ask(queries[i].first, queries[i].second), builtIn[i]) << i;
  }
  EXPECT_EQ(player.script->State().status, kStatusPlaying);  // overrides leave the real state alone
}

TEST(DemoPlayer, CountsQueriesAndTextLengthRequests) {
  Player player("--stopped --fixed-clock");
  ASSERT_TRUE(player.Ready());
  // Set before Reset() and still in force after it: a reset clears the logs and counts but keeps
  // the overrides, as the 77 in the fifth event shows.
  ASSERT_TRUE(player.script->SetAnswer(PQ_INFO, 1, 77));
  ASSERT_TRUE(player.script->Reset());
  // PQ_STATUS comes three times and PQ_TIME twice with different arguments, so counts by id alone
  // and by id with argument give different numbers.
  const std::pair<std::int32_t, std::int32_t> sequence[] = {
      {PQ_STATUS, 0}, {PQ_TIME, 1}, {PQ_TIME, 0}, {PQ_STATUS, 0}, {PQ_INFO, 1}, {PQ_STATUS, 0}, {31337, 5}};
  for (const auto& [id, argument] : sequence) player.Ask(id, argument);
  player.LengthByMessage();

  // The length request has its own count and is left out here: 7 queries, though the event list
  // below holds 8 entries.
  EXPECT_EQ(player.script->QueryCount(), std::size(sequence));
  EXPECT_EQ(player.script->QueryCount(PQ_STATUS), 3u);
  EXPECT_EQ(player.script->QueryCount(PQ_TIME), 2u);
  EXPECT_EQ(player.script->QueryCount(PQ_TIME, 0), 1u);
  EXPECT_EQ(player.script->QueryCount(31337, 5), 1u);
  EXPECT_EQ(player.script->QueryCount(PQ_LISTPOS), 0u);
  EXPECT_EQ(player.script->TextLengthCount(), 1u);

  const std::vector<PlayerQuery> events = player.script->Queries();
  ASSERT_EQ(events.size(), std::size(sequence) + 1);
  for (std::size_t i = 0; i < std::size(sequence); ++i) {
    EXPECT_EQ(events[i].kind, demoplayer::kEventQuery);
    EXPECT_EQ(events[i].id, sequence[i].first) << i;
    EXPECT_EQ(events[i].argument, sequence[i].second) << i;
  }
  EXPECT_EQ(events[4].answer, 77);
  EXPECT_EQ(events.back().kind, demoplayer::kEventTextLength);

  ASSERT_TRUE(player.script->Reset());
  EXPECT_EQ(player.script->QueryCount(), 0u);
  EXPECT_EQ(player.script->QueryCount(PQ_STATUS), 0u);
  EXPECT_EQ(player.script->TextLengthCount(), 0u);
}

std::string HighBytes() {
  std::string text;
  // The counter is an int because an 8-bit one would wrap after 0xFF and the loop would not end.
  for (int c = 0x80; c <= 0xFF; ++c) text += static_cast<char>(c);
  return text;
}

std::string LongText() {
  std::string text;
  while (text.size() < 65536) text += "Long title " + std::to_string(text.size()) + " ";
  // The loop overshoots, and this cuts the text to exactly 65536 bytes, a length that no longer
  // fits in 16 bits. Each piece carries its own offset ("Long title 0 Long title 13 "), so a lost
  // or shifted part would show.
  text.resize(65536);
  return text;
}

TEST(DemoPlayer, WindowTextCanBeAnyTextAndGoBackToTheTrack) {
  Player player("--stopped --fixed-clock --track=3");
  ASSERT_TRUE(player.Ready());
  const std::string table[] = {"", "Intro", "7. Intro - Winamp Mix - Winamp", HighBytes(), "9. " + HighBytes() + " - Winamp",
                               LongText()};
  for (const std::string& text : table) {
    ASSERT_TRUE(player.script->SetText(text));
    EXPECT_EQ(GetWindowTextLengthA(player.Window()), static_cast<int>(text.size()));
    EXPECT_EQ(player.ReadTitle(), text) << text.size() << " bytes";
  }
  // The track moves on under a fixed text and shows again once the text is automatic.
  player.Command(PC_NEXT);
  // The long text was the last row of the table and is still set; the Next above changes the
  // track, not the title.
  EXPECT_EQ(player.ReadTitle(), LongText());
  ASSERT_TRUE(player.script->AutoText());
  EXPECT_EQ(player.ReadTitle(), "5. Paper Lanterns - Winamp [Stopped]");

  // The explicit length keeps the zero byte inside the string; the literal alone would end at "a".
  // Such a text is refused and the title stays as it was.
  const std::string withZero("a\0b", 3);
  EXPECT_FALSE(player.script->SetText(withZero));
  EXPECT_EQ(player.ReadTitle(), "5. Paper Lanterns - Winamp [Stopped]");
}

// A title set as Unicode is held unit for unit, an unpaired surrogate and 64 Ki units too.
TEST(DemoPlayer, WindowTextCanBeSetAsUnicode) {
  Player player("--stopped --fixed-clock --track=3");
  ASSERT_TRUE(player.Ready());
  // Lengths are in UTF-16 units, so the single character U+1F3B5 counts as 2.
  const std::wstring table[] = {L"", L"3. \u041F\u0435\u0441\u043D\u044F - Winamp", L"\U0001F3B5",
                                std::wstring{L'a', wchar_t(0xD800), L'b'}, std::wstring(64 * 1024, L'\u65E5')};
  for (const std::wstring& text : table) {
    ASSERT_TRUE(player.script->SetWideText(text));
    EXPECT_EQ(GetWindowTextLengthW(player.Window()), static_cast<int>(text.size()));
    // Compared inside EXPECT_TRUE, so a failure prints a size and not up to 64 Ki units of text.
    EXPECT_TRUE(WideWindowText(player.Window()) == text) << text.size() << " units";
  }
  // An ANSI text replaces it, and the track's own text comes back after either.
  ASSERT_TRUE(player.script->SetText("Intro"));
  EXPECT_EQ(player.ReadTitle(), "Intro");
  ASSERT_TRUE(player.script->SetWideText(L"\u03C0"));
  ASSERT_TRUE(player.script->AutoText());
  EXPECT_EQ(player.ReadTitle(), "4. The Long Tide - Winamp [Stopped]");

  EXPECT_FALSE(player.script->SetWideText(std::wstring(L"a\0b", 3)));
  // Without its last byte the text ends in half a unit. It goes through SendRaw because
  // SetWideText takes whole units and could not produce it.
  std::vector<std::uint8_t> odd = demoplayer::EncodeWideTextRequest(u"ab");
  odd.pop_back();
  EXPECT_EQ(player.script->SendRaw(odd.data(), static_cast<DWORD>(odd.size())), demoplayer::kReplyBadRequest);
  EXPECT_EQ(player.ReadTitle(), "4. The Long Tide - Winamp [Stopped]");
}

TEST(DemoPlayer, ReportedTextLengthCanDifferFromTheText) {
  Player player("--stopped --fixed-clock --track=0");
  ASSERT_TRUE(player.Ready());
  const std::string title = "1. Harbour Lights at Noon - Winamp [Stopped]";
  const int real = static_cast<int>(title.size());
  struct Row {
    LengthMode mode;
    std::int32_t value;
    int reported;
  };
  // kFixed reports the value itself, kOffset adds it to the real length, and kReal ignores it. The
  // title has 44 characters, so -3 reports 41, 10 reports 54, and 99 under kReal still reports 44.
  const Row table[] = {{LengthMode::kFixed, 5, 5},           {LengthMode::kFixed, 0, 0},
                       {LengthMode::kFixed, -1, -1},         {LengthMode::kFixed, INT32_MAX, INT32_MAX},
                       {LengthMode::kOffset, -3, real - 3},  {LengthMode::kOffset, 10, real + 10},
                       {LengthMode::kReal, 99, real}};
  for (const Row& row : table) {
    ASSERT_TRUE(player.script->SetTextLengthReport(row.mode, row.value));
    EXPECT_EQ(player.LengthByMessage(), row.reported) << row.value;
    EXPECT_EQ(player.FullTitle(), title);
  }
  // A reader that trusts a short length gets a cut text.
  ASSERT_TRUE(player.script->SetTextLengthReport(LengthMode::kOffset, -9));
  // The report is 44 - 9 = 35, which drops "[Stopped]" and keeps the space before it.
  EXPECT_EQ(player.ReadTitle(), title.substr(0, title.size() - 9));
  // The true report must be back before the next part, which expects the first length query to
  // give the real 44.
  ASSERT_TRUE(player.script->SetTextLengthReport(LengthMode::kReal));

  // The text changes between the length query and the read, once.
  const std::string longer = "1. Harbour Lights at Noon (Extended Version) - Winamp";
  ASSERT_TRUE(player.script->SetTextAfterLengthQuery(longer));
  // This query gets the old length, 44, and sets off the change. FullTitle() then reads the new
  // text, whose 53 characters would not fit a buffer sized from that answer.
  EXPECT_EQ(player.LengthByMessage(), real);
  EXPECT_EQ(player.FullTitle(), longer);
  EXPECT_EQ(player.LengthByMessage(), static_cast<int>(longer.size()));
}

TEST(DemoPlayer, FrozenPlayerTimesOutThenAnswersAgain) {
  Player player("--playing --fixed-clock");
  ASSERT_TRUE(player.Ready());
  // Leaves one entry in the log, to be read back while the player is frozen.
  player.Command(PC_NEXT);
  ASSERT_TRUE(player.script->WaitForCommands(1, 2000));
  ASSERT_TRUE(player.script->Freeze(1500));
  DWORD_PTR result = 0;
  // The 200 ms limit is far below the 1500 ms freeze, so the send has to fail while the player is
  // still stuck.
  EXPECT_FALSE(SendMessageTimeoutA(player.Window(), kPlayerQueryMessage, 0, PQ_STATUS, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                   200, &result));
  // The read-back stays readable while the player's thread is stuck.
  EXPECT_TRUE(player.script->Frozen());
  EXPECT_EQ(player.script->Commands().size(), 1u);
  EXPECT_TRUE(WaitUntil([&] { return !player.script->Frozen(); }, 10000));
  // Polled, since the end of the freeze may be seen a little before the player's thread answers
  // messages again.
  EXPECT_TRUE(WaitUntil([&] { return player.Ask(PQ_STATUS, 0) == kStatusPlaying; }, 5000));

  // One millisecond over the limit is refused outright, not cut down to the limit.
  EXPECT_FALSE(player.script->Freeze(demoplayer::kMaxFreezeMs + 1));
}

// Malformed requests get a defined refusal, and the player carries on.
TEST(DemoPlayer, RefusesBadRequestsAndKeepsWorking) {
  Player player("--stopped --fixed-clock");
  ASSERT_TRUE(player.Ready());
  ASSERT_TRUE(player.script->Reset());
  using demoplayer::EncodeRequest;
  struct Row {
    std::vector<std::uint8_t> request;
    std::int32_t reply;
  };
  // Unknown operations get a reply of their own; the other rows are malformed. They are too short
  // to hold an operation, have an argument too few or too many, carry a value out of range, or
  // exceed the text limit by one byte.
  const Row table[] = {
      {{}, demoplayer::kReplyBadRequest},
      {{1, 0, 0}, demoplayer::kReplyBadRequest},
      {EncodeRequest(99, {}), demoplayer::kReplyUnknownOp},
      {EncodeRequest(0xFFFFFFFFu, {1, 2, 3}), demoplayer::kReplyUnknownOp},
      {EncodeRequest(demoplayer::kOpSetAnswer, {PQ_STATUS, 0}), demoplayer::kReplyBadRequest},
      {EncodeRequest(demoplayer::kOpSetAnswer, {PQ_STATUS, 0, 2, 4}), demoplayer::kReplyBadRequest},
      {EncodeRequest(demoplayer::kOpSetLengthReport, {7, 0}), demoplayer::kReplyBadRequest},
      {EncodeRequest(demoplayer::kOpFreeze, {-1}), demoplayer::kReplyBadRequest},
      {EncodeRequest(demoplayer::kOpReset, {0}), demoplayer::kReplyBadRequest},
      {EncodeRequest(demoplayer::kOpSetTextStyle, {4, -1}), demoplayer::kReplyBadRequest},
      {EncodeRequest(demoplayer::kOpSetTextStyle, {1, -2}), demoplayer::kReplyBadRequest},
      {EncodeRequest(demoplayer::kOpSetTextStyle, {1}), demoplayer::kReplyBadRequest},
      {EncodeRequest(demoplayer::kOpSetDialogMs, {static_cast<std::int32_t>(demoplayer::kMaxFreezeMs + 1)}), demoplayer::kReplyBadRequest},
      {EncodeRequest(demoplayer::kOpSetText, {}, std::string(demoplayer::kMaxTextBytes + 1, 'x')),
       demoplayer::kReplyBadRequest},
  };
  for (const Row& row : table) {
    // data() of an empty vector need not be null, so the empty request is passed as an explicit
    // null with size 0.
    EXPECT_EQ(player.script->SendRaw(row.request.empty() ? nullptr : row.request.data(),
                                     static_cast<DWORD>(row.request.size())),
              row.reply)
        << row.request.size() << " bytes";
  }
  // Checked before the foreign message below is sent, so the count covers the rows of the table
  // alone, one rejection for each.
  EXPECT_EQ(player.script->RejectedRequests(), std::size(table));

  // Someone else's WM_COPYDATA is not a script request.
  COPYDATASTRUCT foreign{1234, 0, nullptr};
  // Starts at 7 so that the 0 expected below must have come from the player and is not just the
  // initial value.
  DWORD_PTR result = 7;
  ASSERT_TRUE(SendMessageTimeoutA(player.Window(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&foreign), SMTO_NORMAL,
                                  2000, &result));
  EXPECT_EQ(result, 0u);

  // Two of the refused rows tried to override PQ_STATUS, so the built-in answer here shows that a
  // bad request is not applied in part.
  EXPECT_EQ(player.Ask(PQ_STATUS, 0), kStatusStopped);  // none of them changed an answer
  EXPECT_EQ(player.Ask(PQ_LISTLENGTH, 0), 5);
}

}  // namespace
}  // namespace e2e
