#pragma once
// What one device asks of the two on-screen sticks in a frame, before the devices are combined:
// the right stick's (roll, pitch), the left stick's yaw, and the throttle as a rate or a position.

#include <optional>

#include "core/math/Vector2.h"

namespace qf::app {

/// A device's request for the non-centring throttle.
struct ThrottleDemand {
  enum class Kind {
    None,      ///< leaves the throttle where it is
    Rate,      ///< moves it: `value` in z units per second
    Absolute,  ///< puts it at `value` (z, -1 idle .. 1 full)
  };
  Kind kind = Kind::None;
  float value = 0.f;

  static ThrottleDemand rate(float zPerSecond) { return {Kind::Rate, zPerSecond}; }
  static ThrottleDemand absolute(float z) { return {Kind::Absolute, z}; }
};

/// One device's wishes for this frame; a channel left empty is at rest (inside its dead zone).
struct StickDemand {
  int source = 0;                ///< stable id of the device (see StickArbiter)
  std::optional<Vector2> right;  ///< (roll, pitch), -1..1 each
  std::optional<float> yaw;      ///< -1..1
  ThrottleDemand throttle;
};

}  // namespace qf::app
