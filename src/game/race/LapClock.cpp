#include "game/race/LapClock.h"

#include <cmath>
#include <cstdio>

namespace qf {

std::string formatLapTime(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0 || seconds > 1e9) return "-:--.---";
  const auto ms = static_cast<long long>(std::llround(seconds * 1000.0));
  char buf[48];
  std::snprintf(buf, sizeof buf, "%lld:%02lld.%03lld", ms / 60000, (ms / 1000) % 60, ms % 1000);
  return buf;
}

}  // namespace qf
