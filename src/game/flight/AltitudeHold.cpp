#include "game/flight/AltitudeHold.h"

#include <algorithm>
#include <cmath>

namespace qf {
namespace {

/// The throttle stick reads no thrust at exactly z = 0; a hold near the middle stays this far off.
constexpr float kGap = 1e-3f;

}  // namespace

float stickForLift(float lift, float liftPerThrottle) {
  if (!(liftPerThrottle > 0.f) || !std::isfinite(lift)) return -1.f;
  // Inverse of RCThrottle's mapping throttle = (z + 1) / 2 + 0.01.
  const float throttle = lift / liftPerThrottle;
  float z = std::clamp((throttle - 0.01f) * 2.f - 1.f, -1.f, 1.f);
  if (std::abs(z) < kGap) z = std::copysign(kGap, z);
  return z;
}

float hoverStick(const AltitudeState& s) {
  return stickForLift(s.mass * s.gravity, s.liftPerThrottle);
}

void AltitudeHold::engage(float height, float climbRate) {
  const float v = std::isfinite(climbRate) ? std::max(climbRate, 0.f) : 0.f;
  target_ = height + v * v / (2.f * kMaxBraking);
  engaged_ = true;
}

float AltitudeHold::stickZ(const AltitudeState& s) const {
  const float wanted = kStiffness * (target_ - s.height) - kDamping * s.climbRate;
  const float a = std::clamp(wanted, -kMaxBraking, kMaxPush);
  const float up = std::max(s.upY, kMinUp);
  return stickForLift(s.mass * (s.gravity + a) / up, s.liftPerThrottle);
}

}  // namespace qf
