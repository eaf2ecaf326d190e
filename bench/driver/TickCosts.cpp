#include "driver/TickCosts.h"

#include <algorithm>
#include <cmath>

namespace bench {

namespace {
// A tick's work takes a few milliseconds of wall time; between ticks a poller sleeps.
constexpr double kQuietMs = 30;
constexpr double kRiseMs = 0.05;
constexpr double kPi = 3.14159265358979323846;
}  // namespace

std::optional<double> TickPhase(const std::vector<CpuReading>& readings) {
  std::vector<double> starts;
  double lastRise = -1e9;
  for (std::size_t i = 1; i < readings.size(); ++i) {
    if (readings[i].cpuMs - readings[i - 1].cpuMs < kRiseMs) continue;
    if (readings[i - 1].atMs - lastRise >= kQuietMs) starts.push_back(readings[i - 1].atMs);
    lastRise = readings[i].atMs;
  }
  if (starts.size() < 3) return std::nullopt;
  // The mean angle of the starts on a circle one period round.
  double sine = 0, cosine = 0;
  for (double start : starts) {
    const double angle = 2 * kPi * std::fmod(start - starts.front(), kTickPeriodMs) / kTickPeriodMs;
    sine += std::sin(angle);
    cosine += std::cos(angle);
  }
  return starts.front() + std::atan2(sine, cosine) / (2 * kPi) * kTickPeriodMs;
}

void TickCosts::Add(const CpuReading& reading) {
  if (last_ && reading.atMs > last_->atMs) {
    cpuMs_.push_back(reading.cpuMs - last_->cpuMs);
    wallMs_.push_back(reading.atMs - last_->atMs);
    perSecond_.push_back(cpuMs_.back() * 1000 / wallMs_.back());
  }
  last_ = reading;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  if (n == 0) return 0;
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double TickCosts::MsPerSecond() const {
  const double limit = 2 * Median(perSecond_);
  double cpu = 0, wall = 0;
  for (std::size_t i = 0; i < perSecond_.size(); ++i) {
    if (perSecond_[i] > limit) continue;
    cpu += cpuMs_[i];
    wall += wallMs_[i];
  }
  return wall > 0 ? cpu * 1000 / wall : 0;
}

std::size_t TickCosts::Lumps() const {
  const double limit = 2 * Median(perSecond_);
  return static_cast<std::size_t>(std::count_if(perSecond_.begin(), perSecond_.end(), [&](double x) { return x > limit; }));
}

std::size_t TickCosts::Split() const {
  const double limit = Median(perSecond_) / 4;
  return static_cast<std::size_t>(std::count_if(perSecond_.begin(), perSecond_.end(), [&](double x) { return x < limit; }));
}

}  // namespace bench
