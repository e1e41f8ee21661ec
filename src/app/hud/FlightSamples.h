#pragma once
// What the flight readout and the telemetry view (F3) show: the drone's height, climb rate, speed
// and the current view's name now, and the last seconds of roll, pitch, yaw and climb rate beside
// the flight controller's references for them. Read from the world once a frame.

#include <deque>
#include <optional>
#include <string>

namespace qf {
class World;
}

namespace qf::app {

/// One frame's attitude and climb rate with their references (degrees, m/s).
struct FlightSample {
  float time = 0.f;                   ///< game time (s)
  float roll = 0.f, rollRef = 0.f;    ///< right side down positive, -180..180
  float pitch = 0.f, pitchRef = 0.f;  ///< nose up positive, -180..180
  float yaw = 0.f, yawRef = 0.f;      ///< nose right positive, -180..180 (the reference wrapped too)
  float climb = 0.f, climbRef = 0.f;  ///< world vertical velocity and the climb-rate reference
};

/// The readout line's values.
struct FlightReadout {
  float height = 0.f;  ///< m above the ground plane (y = 0)
  float climb = 0.f;   ///< m/s, up positive
  float speed = 0.f;   ///< m/s, length of the velocity
  std::string view;    ///< English name of the view shown ("Chase view", ...); empty without views
};

class FlightSamples {
 public:
  /// Seconds of history kept for the plots.
  static constexpr float kHistory = 10.f;

  /// Once a frame after the world ran: records the drone's state. A scene without a drone clears
  /// everything; a scene change or Back to pad (game time going back) restarts the history.
  void record(World& world);

  /// The latest readout; none in a scene without a drone.
  const std::optional<FlightReadout>& readout() const { return readout_; }
  /// Oldest first, at most kHistory seconds.
  const std::deque<FlightSample>& history() const { return history_; }

 private:
  std::optional<FlightReadout> readout_;
  std::deque<FlightSample> history_;
};

/// English name of a view object of the flight scene ("ChaseView" -> "Chase view"); other names
/// are returned as they are.
std::string viewName(const std::string& objectName);

}  // namespace qf::app
