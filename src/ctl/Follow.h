#pragma once
// When --follow prints a line and when it writes the output file. Platform-free.
#include <cstdint>
#include <optional>
#include <string>

namespace mirrowen::ctl {

// Prints the text when it differs from the last line printed; once an empty line when the player
// goes (nullopt), and the next player's text when one comes, even a text printed before.
class LineFollower {
 public:
  std::optional<std::string> Next(const std::optional<std::string>& text);

 private:
  std::optional<std::string> printed_;  // the last text printed; nullopt before any
  bool gone_ = false;                   // the empty line for a gone player was printed
};

// Writes the output file at most once a second (OBS looks at its time once a second) and soon
// after the last write when the content changed, so the file holds the latest text within a
// second of a change and a poll tick.
class FileSchedule {
 public:
  static constexpr std::uint64_t kIntervalMs = 1000;

  // The content the file should hold now.
  void Offer(std::string content);
  // The content to write at now: set when it differs from what the file holds and the last
  // attempt is kIntervalMs ago or none was made.
  std::optional<std::string> Due(std::uint64_t now) const;
  // A write attempt at now; ok when the file now holds what Due gave.
  void Attempted(std::uint64_t now, bool ok);
  // Milliseconds until a write is due; nullopt when the file holds the content.
  std::optional<std::uint64_t> WaitUntilDue(std::uint64_t now) const;

 private:
  std::optional<std::string> wanted_;  // nullopt before the first offer: nothing to write yet
  std::optional<std::string> written_;
  std::optional<std::uint64_t> attempted_;
};

}  // namespace mirrowen::ctl
