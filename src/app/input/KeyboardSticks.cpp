#include "app/input/KeyboardSticks.h"

#include "app/input/AxisMath.h"

namespace qf::app {
namespace {

/// -1, 0 or 1 from a pair of opposing keys; both held cancel.
float keyAxis(bool negative, bool positive) {
  return (positive ? 1.f : 0.f) - (negative ? 1.f : 0.f);
}

}  // namespace

void KeyboardSticks::update(const FlightKeys& keys, float dt) {
  const auto ramp = [dt](float current, float target) {
    return rampAxis(current, target, kAttackRate, kReleaseRate, dt);
  };
  roll_ = ramp(roll_, keyAxis(keys.rollLeft, keys.rollRight));
  pitch_ = ramp(pitch_, keyAxis(keys.pitchDown, keys.pitchUp));
  yaw_ = ramp(yaw_, keyAxis(keys.yawLeft, keys.yawRight));
  throttleRate_ = keyAxis(keys.throttleDown, keys.throttleUp) * kThrottleRate;
  horizontal_ = ramp(horizontal_, keyAxis(keys.rollLeft || keys.yawLeft, keys.rollRight || keys.yawRight));
  vertical_ = ramp(vertical_, keyAxis(keys.pitchDown || keys.throttleDown, keys.pitchUp || keys.throttleUp));
}

}  // namespace qf::app
