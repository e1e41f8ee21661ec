#include "engine/audio/SpatialMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qf {

float rolloffGain(RolloffMode mode, float minDistance, float maxDistance, float distance) {
  const float lo = std::max(minDistance, 0.f);
  const float hi = std::max(maxDistance, lo);
  if (mode == RolloffMode::Linear) {
    if (distance <= lo) return 1.f;
    if (distance >= hi) return 0.f;
    return (hi - distance) / (hi - lo);
  }
  // A zero minimum distance would make every distance infinitely quiet: treat it as full volume
  // only at the source itself.
  if (lo <= 0.f) return distance <= 0.f ? 1.f : 0.f;
  return lo / std::clamp(distance, lo, hi);
}

StereoGain panGains(float pan) {
  const float angle = (std::clamp(pan, -1.f, 1.f) + 1.f) * (std::numbers::pi_v<float> / 4.f);
  return {std::cos(angle), std::sin(angle)};
}

StereoGain sourceGains(float volume, float spatialBlend, float distanceGain, float pan) {
  const float b = std::clamp(spatialBlend, 0.f, 1.f);
  const StereoGain p = panGains(pan);
  const float flat = (1.f - b) * (1.f / std::numbers::sqrt2_v<float>);
  return {volume * (flat + b * distanceGain * p.left), volume * (flat + b * distanceGain * p.right)};
}

float panOf(Vector3 offset, Vector3 right) {
  const float d = offset.length();
  if (d <= 1e-6f) return 0.f;
  return std::clamp(dot(offset, right) / d, -1.f, 1.f);
}

float dopplerFactor(Vector3 offset, Vector3 listenerVelocity, Vector3 sourceVelocity, float dopplerLevel) {
  const float d = offset.length();
  if (d <= 1e-6f || dopplerLevel <= 0.f) return 1.f;
  const Vector3 u = offset / d;
  constexpr float kLimit = kSpeedOfSound * 0.5f;
  const float listener = std::clamp(dopplerLevel * dot(listenerVelocity, u), -kLimit, kLimit);
  const float source = std::clamp(dopplerLevel * dot(sourceVelocity, u), -kLimit, kLimit);
  return (kSpeedOfSound + listener) / (kSpeedOfSound + source);
}

}  // namespace qf
