#pragma once
// Frame-time figures of the window's bench mode: per frame the wall time of the game logic
// (World::frame) and of the drawing (up to the swap, with the GPU finished), the whole frame and
// the process's CPU time; their medians, start-up time and resident memory as one JSON object.

#include <cstddef>
#include <string>
#include <vector>

namespace qf::app {

struct FrameSample {
  double logicMs = 0.0;   ///< World::frame: physics steps and components (ms)
  double renderMs = 0.0;  ///< scene, HUD and overlay until the GPU is done (ms)
  double frameMs = 0.0;   ///< the whole frame, events to swap (ms)
  double cpuMs = 0.0;     ///< CPU time the process used in the frame, all threads (ms)
};

/// Median of the values (mean of the middle two for an even count); 0 for none.
double median(std::vector<double> values);
/// The value below which `fraction` (0..1) of the values lie (nearest rank); 0 for none.
double percentile(std::vector<double> values, double fraction);

/// Resident memory of this process (bytes), from /proc/self/statm; 0 when unreadable.
std::size_t residentBytes();
/// CPU time this process has used so far, all threads (s).
double processCpuSeconds();
/// Monotonic wall time (s).
double wallSeconds();

class FrameStats {
 public:
  void add(const FrameSample& s) { samples_.push_back(s); }
  std::size_t count() const { return samples_.size(); }

  /// {"frames", "startupMs", "medianFrameMs", "p95FrameMs", "medianLogicMs", "medianRenderMs",
  ///  "medianCpuMs", "residentMiB", "width", "height", "renderer"}.
  std::string json(double startupMs, std::size_t resident, int width, int height,
                   const std::string& renderer) const;

 private:
  std::vector<FrameSample> samples_;
};

}  // namespace qf::app
