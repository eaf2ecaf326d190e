/*
 * Both classes compare new text with what last went out. FileSchedule has no clock or file: the
 * caller passes the time in and reports each attempt back.
 */
#include "ctl/Follow.h"

namespace mirrowen::ctl {

std::optional<std::string> LineFollower::Next(const std::optional<std::string>& text) {
  if (!text) {
    if (gone_) return std::nullopt;
    gone_ = true;
    printed_ = std::string();
    return std::string();
  }
  if (!gone_ && printed_ == text) return std::nullopt;
  gone_ = false;
  printed_ = text;
  return text;
}

void FileSchedule::Offer(std::string content) { wanted_ = std::move(content); }

std::optional<std::uint64_t> FileSchedule::WaitUntilDue(std::uint64_t now) const {
  if (!wanted_ || written_ == wanted_) return std::nullopt;
  // After an attempt at 5000, a call at 5300 gives 700.
  if (!attempted_ || now >= *attempted_ + kIntervalMs) return 0;
  return *attempted_ + kIntervalMs - now;
}

std::optional<std::string> FileSchedule::Due(std::uint64_t now) const {
  const std::optional<std::uint64_t> wait = WaitUntilDue(now);
  if (!wait || *wait != 0) return std::nullopt;
  return *wanted_;
}

void FileSchedule::Attempted(std::uint64_t now, bool ok) {
  // A failed attempt moves the time too, so the retry waits a full interval.
  attempted_ = now;
  if (ok) written_ = wanted_;
}

}  // namespace mirrowen::ctl
