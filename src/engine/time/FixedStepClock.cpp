#include "engine/time/FixedStepClock.h"

#include <algorithm>
#include <cmath>

namespace qf {

FixedStepClock::Frame FixedStepClock::advance(float realDelta, float timeScale, float fixedStep) {
  Frame f;
  const float real = std::clamp(realDelta, 0.f, limits_.maxFrameTime);
  const float scale = std::max(timeScale, 0.f);
  f.scaledDelta = real * scale;
  if (fixedStep <= 0.f) return f;
  accumulator_ += static_cast<double>(f.scaledDelta);
  // Tolerance so that frames of exactly one step length are not lost to rounding.
  const double step = fixedStep;
  const double eps = step * 1e-4;
  const int cap = limits_.maxStepsPerFrame > 0 ? limits_.maxStepsPerFrame : 1 << 30;
  while (accumulator_ + eps >= step && f.steps < cap) {
    accumulator_ -= step;
    ++f.steps;
  }
  if (accumulator_ + eps >= step) accumulator_ = std::fmod(accumulator_, step);  // drop what the cap cut off
  if (accumulator_ < 0.0) accumulator_ = 0.0;
  f.interpolation = static_cast<float>(std::clamp(accumulator_ / step, 0.0, 1.0));
  return f;
}

}  // namespace qf
