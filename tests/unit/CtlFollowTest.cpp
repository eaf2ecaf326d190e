#include "ctl/Follow.h"

#include <gtest/gtest.h>

#include <vector>

namespace mirrowen::ctl {
namespace {

// Each tick's text (nullopt: no player) and the line printed for it (nullopt: none).
TEST(CtlFollow, PrintsChangesAndOneEmptyLineWhenThePlayerGoes) {
  using Text = std::optional<std::string>;
  struct Step {
    Text text;
    Text printed;
  };
  const Step steps[] = {
      {"Intro", "Intro"}, {"Intro", std::nullopt}, {"Song", "Song"}, {std::nullopt, ""},
      {std::nullopt, std::nullopt}, {"Song", "Song"}, {"Song", std::nullopt}, {"", ""},
      {std::nullopt, ""}, {"", ""}, {"", std::nullopt},
  };
  LineFollower follower;
  for (std::size_t i = 0; i < std::size(steps); ++i) EXPECT_EQ(follower.Next(steps[i].text), steps[i].printed) << i;
  LineFollower noPlayerAtFirst;
  EXPECT_EQ(noPlayerAtFirst.Next(std::nullopt), "");
}

// Nothing is written before the first offer: a follow that has not heard the player leaves the
// file as it is.
TEST(CtlFollow, NothingIsDueBeforeTheFirstOffer) {
  FileSchedule file;
  EXPECT_EQ(file.Due(0), std::nullopt);
  EXPECT_EQ(file.WaitUntilDue(0), std::nullopt);
  file.Offer("");
  EXPECT_EQ(file.Due(0), "");
}

// Offers at times in ms, and what a write attempt at each time finds due.
TEST(CtlFollow, TheFileIsWrittenAtMostOnceASecondAndHoldsTheLatestText) {
  struct Step {
    std::uint64_t now;
    const char* offered;  // nullptr: no offer at this time
    std::optional<std::string> due;
    bool ok;
  };
  const Step steps[] = {
      {0, "a", "a", true},            // the first text at once
      {200, "a", std::nullopt, true}, // no change
      {400, "b", std::nullopt, true}, // changed, but a second has not passed
      {600, "c", std::nullopt, true},
      {1000, nullptr, "c", true},     // the latest text, a second after the last write
      {1200, "d", std::nullopt, true},
      {2000, nullptr, "d", false},    // the write fails: tried again a second later
      {2400, nullptr, std::nullopt, true},
      {3000, nullptr, "d", true},
      {9000, "e", "e", true},         // long after: at once
      {9200, "e", std::nullopt, true},
  };
  FileSchedule file;
  for (const Step& step : steps) {
    if (step.offered) file.Offer(step.offered);
    const std::optional<std::string> due = file.Due(step.now);
    EXPECT_EQ(due, step.due) << step.now;
    if (due) file.Attempted(step.now, step.ok);
  }
}

TEST(CtlFollow, TheWaitEndsWhenTheWriteIsDue) {
  FileSchedule file;
  file.Offer("a");
  EXPECT_EQ(file.WaitUntilDue(0), 0u);
  file.Attempted(100, true);
  EXPECT_EQ(file.WaitUntilDue(150), std::nullopt);
  file.Offer("b");
  EXPECT_EQ(file.WaitUntilDue(150), 950u);
  EXPECT_EQ(file.WaitUntilDue(1100), 0u);
  file.Offer("a");  // back to what the file holds: nothing to write
  EXPECT_EQ(file.WaitUntilDue(1100), std::nullopt);
}

}  // namespace
}  // namespace mirrowen::ctl
