#pragma once
// A one-line progress bar on stderr for long runs: shown only when stderr is a terminal and the
// run has taken more than two seconds, redrawn at most ten times a second, erased at the end.

#include <chrono>

namespace qf::sim {

class ProgressBar {
 public:
  ProgressBar();
  ~ProgressBar();
  /// Reports `done` of `total` units.
  void update(long long done, long long total);

 private:
  using Clock = std::chrono::steady_clock;
  bool enabled_;
  bool shown_ = false;
  Clock::time_point start_;
  Clock::time_point lastDraw_;
};

}  // namespace qf::sim
