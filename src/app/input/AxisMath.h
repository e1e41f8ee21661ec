#pragma once
// Shaping of stick and axis values shared by every device: dead zones, rate-limited ramps, raw
// device readings to -1..1. Plain functions, no SDL, so they are tested on their own.

#include "core/math/Vector2.h"

namespace qf::app {

/// `v` (-1..1) with the band |v| <= deadZone set to 0 and the rest stretched back onto 0..1, so
/// the output starts at 0 at the band's edge and still reaches ±1. deadZone is clamped to 0..0.95.
float applyDeadZone(float v, float deadZone);

/// As applyDeadZone, measured on the stick's radius: diagonals keep their direction. The result
/// lies in the unit disc.
Vector2 applyRadialDeadZone(Vector2 v, float deadZone);

/// `v` shortened to length 1 when it is longer; the on-screen sticks limit their value the same way.
Vector2 clampToUnitDisc(Vector2 v);

/// `current` moved towards `target` by at most rate * dt (rate per second, dt in seconds).
float moveTowards(float current, float target, float rate, float dt);

/// A key-driven axis: ramps towards `target` at `attackRate` (per second) while moving away from
/// the centre and at the faster `releaseRate` while coming back or reversing.
float rampAxis(float current, float target, float attackRate, float releaseRate, float dt);

/// Throttle travel near hover: within kHoverBand z units of `hoverZ` a throttle `rate` (z units
/// per second) slows down to kHoverRateFactor of itself at hover, so a tap of a key or a nudge of
/// a pad stick changes the climb rate a little; further away it is unchanged.
inline constexpr float kHoverBand = 0.2f;
inline constexpr float kHoverRateFactor = 0.3f;
float gentleThrottleRate(float rate, float z, float hoverZ);

/// An SDL axis reading (-32768..32767) as -1..1.
float unitFromRaw(int raw);

/// A trigger reading (0..32767) as 0..1.
float unitFromTrigger(int raw);

}  // namespace qf::app
