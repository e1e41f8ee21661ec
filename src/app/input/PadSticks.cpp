#include "app/input/PadSticks.h"

#include <algorithm>
#include <cmath>

#include "app/input/AxisMath.h"

namespace qf::app {

void PadSticks::setDeadZone(float deadZone) {
  deadZone_ = std::clamp(std::isfinite(deadZone) ? deadZone : kDefaultDeadZone, 0.f, 0.5f);
}

StickDemand PadSticks::update(const PadReading& r) {
  StickDemand d;
  // Radial for the cyclic stick so diagonals keep their direction; per axis for the left stick so
  // a yaw input does not leak into the throttle and the other way round.
  const Vector2 cyclic = applyRadialDeadZone({r.rightX, -r.rightY}, deadZone_);
  if (cyclic.x != 0.f || cyclic.y != 0.f) d.right = cyclic;
  const float yaw = applyDeadZone(r.leftX, deadZone_);
  if (yaw != 0.f) d.yaw = yaw;

  const float up = applyDeadZone(-r.leftY, deadZone_);
  namedAxes_ = d.right ? cyclic : clampToUnitDisc({yaw, up});
  // Squared for fine control near the centre, where hovering happens.
  if (up != 0.f) d.throttle = ThrottleDemand::rate(up * std::abs(up) * kThrottleRate);

  const float trigger = std::clamp(r.rightTrigger, 0.f, 1.f);
  if (trigger > kTriggerRest) {
    triggerHeld_ = true;
    d.throttle = ThrottleDemand::absolute((trigger - kTriggerRest) / (1.f - kTriggerRest) * 2.f - 1.f);
  } else if (triggerHeld_) {
    triggerHeld_ = false;
    d.throttle = ThrottleDemand::absolute(-1.f);
  }

  const float boost = std::clamp(r.leftTrigger, 0.f, 1.f);
  boost_ = boost > kTriggerRest ? boost : 0.f;
  return d;
}

}  // namespace qf::app
