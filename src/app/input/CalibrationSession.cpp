#include "app/input/CalibrationSession.h"

#include <algorithm>
#include <cmath>

namespace qf::app {

CalibrationSession::CalibrationSession(int axisCount) {
  const auto n = static_cast<std::size_t>(std::max(axisCount, 0));
  low_.resize(n);
  high_.resize(n);
  centre_.resize(n);
}

void CalibrationSession::observe(std::span<const float> raw) {
  const std::size_t n = std::min(raw.size(), low_.size());
  for (std::size_t i = 0; i < n; ++i) {
    low_[i] = low_[i] ? std::min(*low_[i], raw[i]) : raw[i];
    high_[i] = high_[i] ? std::max(*high_[i], raw[i]) : raw[i];
  }
}

void CalibrationSession::captureCentre(std::span<const float> raw) {
  const std::size_t n = std::min(raw.size(), centre_.size());
  for (std::size_t i = 0; i < n; ++i) centre_[i] = raw[i];
}

void CalibrationSession::restart() {
  const int n = axisCount();
  *this = CalibrationSession(n);
}

std::optional<float> CalibrationSession::low(int axis) const {
  return axis >= 0 && axis < axisCount() ? low_[static_cast<std::size_t>(axis)] : std::nullopt;
}

std::optional<float> CalibrationSession::high(int axis) const {
  return axis >= 0 && axis < axisCount() ? high_[static_cast<std::size_t>(axis)] : std::nullopt;
}

std::optional<float> CalibrationSession::centre(int axis) const {
  return axis >= 0 && axis < axisCount() ? centre_[static_cast<std::size_t>(axis)] : std::nullopt;
}

bool CalibrationSession::travelled(int axis) const {
  const auto lo = low(axis), hi = high(axis);
  return lo && hi && *hi - *lo >= kMinTravel;
}

RcProfile CalibrationSession::applyTo(RcProfile profile) const {
  for (StickRole role : kStickRoles) {
    AxisBinding& b = profile.binding(role);
    if (b.axis < 0 || b.axis >= axisCount()) continue;
    AxisCalibration c = b.calibration;
    if (travelled(b.axis)) {
      c.min = *low(b.axis);
      c.max = *high(b.axis);
    }
    if (role != StickRole::Throttle && centre(b.axis)) c.center = *centre(b.axis);
    // A centre outside the ends (captured before the ends were seen) would fold the axis; keep
    // the calibration only if it is usable as a whole.
    if (c.valid(role != StickRole::Throttle)) b.calibration = c;
  }
  return profile;
}

void CalibrationSession::startDetection(std::span<const float> raw) {
  detectFrom_.assign(raw.begin(), raw.end());
}

std::optional<CalibrationSession::Detected> CalibrationSession::detect(std::span<const float> raw) const {
  std::optional<Detected> best;
  float bestMove = kDetectMove;
  const std::size_t n = std::min(raw.size(), detectFrom_.size());
  for (std::size_t i = 0; i < n; ++i) {
    const float move = raw[i] - detectFrom_[i];
    if (std::abs(move) >= bestMove) {
      bestMove = std::abs(move);
      best = Detected{static_cast<int>(i), move < 0.f};
    }
  }
  return best;
}

}  // namespace qf::app
