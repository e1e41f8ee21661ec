#pragma once
// Calibration of one raw device axis: the readings at both ends and at the centre, a direction
// and a dead zone. Turns a raw reading into a centring stick value or a full-travel throttle.

namespace qf::app {

struct AxisCalibration {
  float min = -1.f;        ///< raw reading (-1..1) at one end of the travel
  float center = 0.f;      ///< raw reading at rest; unused by full-travel axes
  float max = 1.f;         ///< raw reading at the other end
  bool invert = false;     ///< flips the output's sign (the throttle: its direction)
  float deadZone = 0.02f;  ///< fraction of each half (centring) or of the low end (throttle)

  /// A centring stick: min..center..max onto -1..0..1, piecewise linear so an off-centre rest
  /// still reads 0, with the dead zone around 0. Readings beyond the ends give ±1.
  float centred(float raw) const;

  /// A non-centring throttle: min..max onto -1..1 over the whole travel, the dead zone a band at
  /// the low end that reads exactly -1 (so idle is idle).
  float fullTravel(float raw) const;

  /// Whether the numbers make sense: finite, the ends apart and, for a centring axis, the centre
  /// between them. A calibration that does not is replaced by the default when loaded.
  bool valid(bool centring) const;

  bool operator==(const AxisCalibration&) const = default;
};

}  // namespace qf::app
