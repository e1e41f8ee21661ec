#pragma once
// Turns real frame time into a whole number of fixed physics steps (accumulator with a cap, so a
// stalled frame cannot make the simulation spiral). The time scale is applied here and only here.

namespace qf {

class FixedStepClock {
 public:
  struct Limits {
    int maxStepsPerFrame = 0;    ///< steps beyond this are dropped, not postponed; 0: no count cap
    float maxFrameTime = 0.25f;  ///< real seconds of one frame that count at most (s)
  };

  struct Frame {
    int steps = 0;              ///< physics steps to run in this frame
    float scaledDelta = 0.f;    ///< scaled frame time (s)
    float interpolation = 0.f;  ///< leftover fraction of a step, 0..1, for rendering between poses
  };

  FixedStepClock() = default;
  explicit FixedStepClock(Limits limits) : limits_(limits) {}

  /// Advances by `realDelta` seconds with the given scale and step length.
  Frame advance(float realDelta, float timeScale, float fixedStep);
  /// Accumulated scaled time not yet consumed by a step (s).
  double accumulated() const { return accumulator_; }
  void reset() { accumulator_ = 0.0; }

 private:
  Limits limits_;
  double accumulator_ = 0.0;
};

}  // namespace qf
