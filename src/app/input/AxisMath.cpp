#include "app/input/AxisMath.h"

#include <algorithm>
#include <cmath>

namespace qf::app {
namespace {

float clampDeadZone(float deadZone) {
  return std::clamp(deadZone, 0.f, 0.95f);
}

}  // namespace

float applyDeadZone(float v, float deadZone) {
  const float dz = clampDeadZone(deadZone);
  const float a = std::min(std::abs(v), 1.f);
  if (a <= dz) return 0.f;
  return std::copysign((a - dz) / (1.f - dz), v);
}

Vector2 applyRadialDeadZone(Vector2 v, float deadZone) {
  const float dz = clampDeadZone(deadZone);
  const float r = v.length();
  if (r <= dz) return {};
  const float shaped = (std::min(r, 1.f) - dz) / (1.f - dz);
  return v * (shaped / r);
}

Vector2 clampToUnitDisc(Vector2 v) {
  const float r = v.length();
  return r > 1.f ? v / r : v;
}

float moveTowards(float current, float target, float rate, float dt) {
  const float step = std::max(rate * dt, 0.f);
  if (std::abs(target - current) <= step) return target;
  return current + std::copysign(step, target - current);
}

float rampAxis(float current, float target, float attackRate, float releaseRate, float dt) {
  // Coming back towards (or through) the centre uses the release rate until the centre is
  // reached; from there on the attack rate carries it out to the target.
  const bool outward = target != 0.f && (current == 0.f || std::signbit(current) == std::signbit(target)) &&
                       std::abs(target) > std::abs(current);
  if (outward) return moveTowards(current, target, attackRate, dt);
  const float towardsCentreTarget =
      (current != 0.f && target != 0.f && std::signbit(current) != std::signbit(target)) ? 0.f : target;
  return moveTowards(current, towardsCentreTarget, releaseRate, dt);
}

float unitFromRaw(int raw) {
  return std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
}

float unitFromTrigger(int raw) {
  return std::clamp(static_cast<float>(raw) / 32767.f, 0.f, 1.f);
}

float gentleThrottleRate(float rate, float z, float hoverZ) {
  const float nearness = std::min(1.f, std::abs(z - hoverZ) / kHoverBand);
  return rate * (kHoverRateFactor + (1.f - kHoverRateFactor) * nearness);
}

}  // namespace qf::app
