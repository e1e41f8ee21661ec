#pragma once
// A game pad flown in Mode 2: the right stick is pitch and roll, the left stick's x is yaw and its
// y moves the throttle at a rate (centred, the throttle stays: easy to hover), and the right
// trigger sets the throttle directly while pulled. The left trigger is "Boost".

#include "app/input/StickDemand.h"

namespace qf::app {

/// One reading of a pad: sticks -1..1 with y down positive (as SDL reports them), triggers 0..1.
struct PadReading {
  float leftX = 0.f, leftY = 0.f, rightX = 0.f, rightY = 0.f;
  float leftTrigger = 0.f, rightTrigger = 0.f;
};

class PadSticks {
 public:
  static constexpr float kDefaultDeadZone = 0.10f;
  /// Throttle travel per second with the left stick fully up or down (z units).
  static constexpr float kThrottleRate = 1.0f;
  /// Trigger travel (0..1) below which a trigger counts as released.
  static constexpr float kTriggerRest = 0.05f;

  /// Dead zone of the sticks, 0..0.5 (fraction of the travel).
  void setDeadZone(float deadZone);
  float deadZone() const { return deadZone_; }

  /// This frame's demand of the pad (source id 0; the caller sets it). Releasing the right trigger
  /// puts the throttle at idle once, as letting go of an absolute throttle does.
  StickDemand update(const PadReading& r);

  /// The axis "Boost" from the left trigger, 0..1.
  float boost() const { return boost_; }
  /// The named axes "Horizontal" and "Vertical" (up positive), -1..1: the right stick, or the left
  /// one while the right is at rest. What scenes without the flight sticks read.
  Vector2 namedAxes() const { return namedAxes_; }

 private:
  float deadZone_ = kDefaultDeadZone;
  bool triggerHeld_ = false;
  float boost_ = 0.f;
  Vector2 namedAxes_;
};

}  // namespace qf::app
