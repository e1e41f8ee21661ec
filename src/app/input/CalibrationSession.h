#pragma once
// One calibration of a transmitter's axes: collects the ends each axis reaches while the pilot
// moves the sticks around, the readings at the centre, and finds which axis a stick is by
// watching which one the pilot moves. Works on raw readings (-1..1) only.

#include <optional>
#include <span>
#include <vector>

#include "app/input/RcProfile.h"

namespace qf::app {

class CalibrationSession {
 public:
  /// Smallest travel (raw units) that counts as an axis having been moved end to end.
  static constexpr float kMinTravel = 0.5f;
  /// Smallest move (raw units) that picks an axis in detection.
  static constexpr float kDetectMove = 0.3f;

  explicit CalibrationSession(int axisCount);

  /// Every frame: widens the ends of each axis to the readings.
  void observe(std::span<const float> raw);
  /// The sticks are at rest: remembers these readings as the centres.
  void captureCentre(std::span<const float> raw);
  /// Forgets ends and centres.
  void restart();

  int axisCount() const { return static_cast<int>(low_.size()); }
  /// Lowest and highest reading seen on the axis since the start; none before any reading.
  std::optional<float> low(int axis) const;
  std::optional<float> high(int axis) const;
  /// Whether the axis went through at least kMinTravel.
  bool travelled(int axis) const;
  /// The centre captured for the axis, if any.
  std::optional<float> centre(int axis) const;

  /// `profile` with the ends and centres of this session applied to the axes bound to the roles,
  /// where they are known; the throttle takes ends only. Direction and dead zone stay.
  RcProfile applyTo(RcProfile profile) const;

  /// Starts watching for the axis the pilot is about to move.
  void startDetection(std::span<const float> raw);
  /// The axis that moved most since startDetection, if any moved by kDetectMove; `towardsLow`
  /// says it went the negative way (the pilot was asked to move up or right, so it needs
  /// inverting).
  struct Detected {
    int axis = -1;
    bool towardsLow = false;
  };
  std::optional<Detected> detect(std::span<const float> raw) const;
  bool detecting() const { return !detectFrom_.empty(); }
  void stopDetection() { detectFrom_.clear(); }

 private:
  std::vector<std::optional<float>> low_, high_, centre_;
  std::vector<float> detectFrom_;
};

}  // namespace qf::app
