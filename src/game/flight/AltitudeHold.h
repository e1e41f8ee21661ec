#pragma once
// The height-holding law of the altitude assist: the throttle stick position that brings the
// drone back to a captured height and keeps it there. The lift comes straight from the throttle
// (lift = throttle x liftPerThrottle), so the law asks for an upward acceleration
//   a = kStiffness (target - height) - kDamping climbRate   (limited to -kMaxBraking..kMaxPush)
// and sets the throttle that gives it, tilt included. Pure arithmetic: the caller moves the stick.

namespace qf {

/// The drone as the assist sees it in one frame.
struct AltitudeState {
  float height = 0.f;            ///< world y (m)
  float climbRate = 0.f;         ///< world vertical velocity (m/s)
  float upY = 1.f;               ///< y of the drone's up axis: cos of its tilt
  float mass = 0.4f;             ///< kg
  float liftPerThrottle = 15.f;  ///< N per unit of throttle (ControllerManager.throttleMultiplier)
  float gravity = 9.81f;         ///< m/s^2, downwards
};

/// The throttle stick z (-1..1) whose throttle lifts `lift` newtons, kept off exactly 0 (which
/// reads no thrust) and inside the stick's travel.
float stickForLift(float lift, float liftPerThrottle);

/// The throttle stick z where the lift of a level drone equals its weight.
float hoverStick(const AltitudeState& s);

class AltitudeHold {
 public:
  static constexpr float kStiffness = 4.f;   ///< 1/s^2: with kDamping and the drag, no overshoot
  static constexpr float kDamping = 3.5f;    ///< 1/s; the drone's own drag adds about 0.5
  static constexpr float kMaxPush = 4.f;     ///< m/s^2 upwards at most: a gentle lift
  static constexpr float kMaxBraking = 8.f;  ///< m/s^2 downwards at most: a fast climb stops soon
  /// Below this tilt's cosine the lift is not raised further (the drone would shoot sideways).
  static constexpr float kMinUp = 0.5f;

  /// Starts holding the height the drone is at, `height` (m), or, while it climbs at
  /// `climbRate` (m/s), the height where braking at kMaxBraking stops it, so it does not come
  /// back down. A sinking drone is brought back up to `height`.
  void engage(float height, float climbRate = 0.f);
  void release() { engaged_ = false; }
  bool engaged() const { return engaged_; }
  float target() const { return target_; }  ///< m; meaningful while engaged

  /// The stick z that holds the target from state `s`.
  float stickZ(const AltitudeState& s) const;

 private:
  float target_ = 0.f;
  bool engaged_ = false;
};

}  // namespace qf
