#pragma once
// A scripted player and a recording status view for the poll's tests.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "player/PlayerLink.h"
#include "status/StatusPoll.h"

namespace mirrowen::test {

// Answers queries from a table and writes every call, in order, into a log:
// "find", "is player", "query <id> <argument>", "length", "read <bufferSize>", "process <window>",
// "allow <process>", "command <window> <command>", "post <window> <command>".
class FakePlayer : public PlayerLink {
 public:
  PlayerWindow window = 0x1234;
  std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> answers;  // (id, argument)
  int giveUpAtQuery = -1;  // the query (counted from 0) that gets no answer; -1 for none
  std::int32_t textLength = 0;
  std::u16string text;
  std::uint32_t process = 4321;  // the owner of every window; 0 for a window that is gone
  bool commandGivesUp = false;   // every command goes untaken, as a hung player's
  bool noWaitFails = false;        // every command without waiting is refused
  bool refuses = false;          // the system refuses the sends that get no answer (an elevated player)
  bool queriesGiveUp = false;    // every query goes unanswered while set
  std::vector<std::string> log;

  PlayerWindow FindPlayer() override {
    log.push_back("find");
    return window;
  }

  // Only the window of the player that runs now is one.
  bool IsPlayer(PlayerWindow target) override {
    log.push_back("is player");
    return target != 0 && target == window;
  }

  std::optional<std::int32_t> Query(PlayerWindow target, std::int32_t argument,
                                    std::int32_t queryId) override {
    log.push_back("query " + std::to_string(queryId) + " " + std::to_string(argument));
    wrongWindow_ = wrongWindow_ || target != window;
    if (queries_++ == giveUpAtQuery || queriesGiveUp) return std::nullopt;
    const auto found = answers.find({queryId, argument});
    return found == answers.end() ? 0 : found->second;
  }

  std::int32_t TextLength(PlayerWindow target) override {
    log.push_back("length");
    wrongWindow_ = wrongWindow_ || target != window;
    return textLength;
  }

  std::u16string ReadText(PlayerWindow target, std::size_t bufferSize) override {
    log.push_back("read " + std::to_string(bufferSize));
    wrongWindow_ = wrongWindow_ || target != window;
    return text;
  }

  std::uint32_t ProcessOf(PlayerWindow target) override {
    log.push_back("process " + std::to_string(target));
    return process;
  }

  void AllowForeground(std::uint32_t owner) override { log.push_back("allow " + std::to_string(owner)); }

  bool Command(PlayerWindow target, std::uint32_t command) override {
    log.push_back("command " + std::to_string(target) + " " + std::to_string(command));
    return !commandGivesUp;
  }

  bool CommandWithoutWaiting(PlayerWindow target, std::uint32_t command) override {
    log.push_back("no wait " + std::to_string(target) + " " + std::to_string(command));
    return !noWaitFails;
  }
  bool LastSendRefused() override { return refuses; }

  // True when every call went to the window FindPlayer handed out.
  bool AllCallsToFoundWindow() const { return !wrongWindow_; }

 private:
  int queries_ = 0;
  bool wrongWindow_ = false;
};

// Holds a text per label, seeded with markers so that a label the poll leaves alone shows.
class RecordingView : public StatusView {
 public:
  std::map<StatusLabel, std::string> labels = {
      {StatusLabel::Stream, "seed2"}, {StatusLabel::Time, "seed3"},
      {StatusLabel::Playlist, "seed4"}, {StatusLabel::Title, "seed5"},
      {StatusLabel::Glyph, "seed6"}};
  std::vector<StatusLabel> writes;

  void SetLabel(StatusLabel label, const std::string& text) override {
    writes.push_back(label);
    labels[label] = text;
  }

  const std::string& operator[](StatusLabel label) { return labels[label]; }
};

}  // namespace mirrowen::test
