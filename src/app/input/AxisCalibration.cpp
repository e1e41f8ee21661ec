#include "app/input/AxisCalibration.h"

#include <algorithm>
#include <cmath>

#include "app/input/AxisMath.h"

namespace qf::app {
namespace {

/// Smallest raw span between two calibration points that still counts as travel.
constexpr float kMinSpan = 0.05f;

}  // namespace

bool AxisCalibration::valid(bool centring) const {
  if (!std::isfinite(min) || !std::isfinite(max) || !std::isfinite(center) || !std::isfinite(deadZone)) {
    return false;
  }
  const float lo = std::min(min, max), hi = std::max(min, max);
  if (hi - lo < 2.f * kMinSpan || deadZone < 0.f || deadZone > 0.5f) return false;
  return !centring || (center - lo >= kMinSpan && hi - center >= kMinSpan);
}

float AxisCalibration::centred(float raw) const {
  // min may lie above max (an axis calibrated the other way round); the mapping follows the
  // recorded ends, so min always gives -1.
  float v = 0.f;
  const float below = center - min, above = max - center;
  if ((raw - center) * below < 0.f) {
    v = below != 0.f ? (raw - center) / below : 0.f;
  } else {
    v = above != 0.f ? (raw - center) / above : 0.f;
  }
  v = applyDeadZone(std::clamp(v, -1.f, 1.f), deadZone);
  return invert ? -v : v;
}

float AxisCalibration::fullTravel(float raw) const {
  const float span = max - min;
  float t = span != 0.f ? std::clamp((raw - min) / span, 0.f, 1.f) : 0.f;
  if (invert) t = 1.f - t;
  const float dz = std::clamp(deadZone, 0.f, 0.5f);
  t = t <= dz ? 0.f : (t - dz) / (1.f - dz);
  return t * 2.f - 1.f;
}

}  // namespace qf::app
