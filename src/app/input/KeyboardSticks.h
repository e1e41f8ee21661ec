#pragma once
// The keyboard as a pair of sticks: held keys ramp roll, pitch and yaw out and let them spring
// back (a key is all or nothing, a ramp is easier to fly), and W/S move a non-centring throttle
// at a steady rate.

namespace qf::app {

/// Which flight keys are held.
struct FlightKeys {
  bool throttleUp = false, throttleDown = false;  ///< W, S
  bool yawLeft = false, yawRight = false;         ///< A, D
  bool pitchUp = false, pitchDown = false;        ///< Up, Down arrows
  bool rollLeft = false, rollRight = false;       ///< Left, Right arrows
};

class KeyboardSticks {
 public:
  /// Stick travel per second while a key is held (0 to full in 1 / rate s).
  static constexpr float kAttackRate = 4.f;
  /// Stick travel per second when the key is let go or reversed: the spring back.
  static constexpr float kReleaseRate = 8.f;
  /// Throttle travel per second (z units, -1..1) while W or S is held: bottom to top in 2.5 s.
  static constexpr float kThrottleRate = 0.8f;

  /// Advances the ramps by dt seconds with these keys held.
  void update(const FlightKeys& keys, float dt);
  /// Lets everything spring back at once (focus lost, calibration screen opened).
  void reset() { *this = {}; }

  float roll() const { return roll_; }    ///< -1..1, right positive
  float pitch() const { return pitch_; }  ///< -1..1, Up arrow positive
  float yaw() const { return yaw_; }      ///< -1..1, D positive
  /// Throttle change requested now, z units per second (0 when neither or both keys are held).
  float throttleRate() const { return throttleRate_; }
  /// The named axes "Horizontal" (A / D or the side arrows) and "Vertical" (W / S or the up and
  /// down arrows), -1..1, ramped as the sticks are: what scenes without the flight sticks read.
  float horizontal() const { return horizontal_; }
  float vertical() const { return vertical_; }

 private:
  float roll_ = 0.f, pitch_ = 0.f, yaw_ = 0.f, throttleRate_ = 0.f;
  float horizontal_ = 0.f, vertical_ = 0.f;
};

}  // namespace qf::app
