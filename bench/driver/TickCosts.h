#pragma once
// The CPU of a program that polls on a 200 ms timer, taken tick by tick: read once between each
// two ticks, each reading holds exactly one tick's work. Platform-free; times in milliseconds.
#include <cstddef>
#include <optional>
#include <vector>

namespace bench {

constexpr double kTickPeriodMs = 200;

// The median of values; 0 when there are none.
double Median(std::vector<double> values);

struct CpuReading {
  double atMs;
  double cpuMs;
};

// When the ticks fall: the time of one tick's start, from readings about a millisecond apart over
// a few ticks. A tick starts where the CPU rises after a quiet spell; the starts are averaged
// round the period. Empty when fewer than three ticks show.
std::optional<double> TickPhase(const std::vector<CpuReading>& readings);

// The readings taken midway between ticks, and what they give.
class TickCosts {
 public:
  void Add(const CpuReading& reading);
  // CPU per second over the ticks that are not lumps. A lump is a tick charged more than twice the
  // median tick: on this virtual machine a few ticks a second are charged several times the usual
  // time for the same work (see docs/performance.md), on one program and not another.
  double MsPerSecond() const;
  std::size_t Lumps() const;
  // Ticks charged under a quarter of the median: a reading fell inside a tick, which splits it in
  // two. More than one or two means the readings are not between the ticks.
  std::size_t Split() const;
  std::size_t Ticks() const { return perSecond_.size(); }

 private:
  std::optional<CpuReading> last_;
  std::vector<double> perSecond_;  // each tick's CPU over its interval, ms per s
  std::vector<double> cpuMs_, wallMs_;
};

}  // namespace bench
