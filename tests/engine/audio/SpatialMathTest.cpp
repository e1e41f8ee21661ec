// The placement laws against their closed forms: roll-off, equal-power pan, source gains, doppler.

#include "engine/audio/SpatialMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qf {
namespace {

constexpr float kHalfPower = 0.70710678f;

struct RolloffCase {
  RolloffMode mode;
  float minDistance, maxDistance, distance, gain;
};

TEST(SpatialMath, RolloffFollowsItsLaw) {
  const RolloffCase cases[] = {
      // Inverse distance: full inside minDistance, min/d between, held at maxDistance.
      {RolloffMode::Logarithmic, 10.f, 500.f, 0.f, 1.f},
      {RolloffMode::Logarithmic, 10.f, 500.f, 10.f, 1.f},
      {RolloffMode::Logarithmic, 10.f, 500.f, 20.f, 0.5f},
      {RolloffMode::Logarithmic, 10.f, 500.f, 100.f, 0.1f},
      {RolloffMode::Logarithmic, 10.f, 500.f, 500.f, 0.02f},
      {RolloffMode::Logarithmic, 10.f, 500.f, 5000.f, 0.02f},
      {RolloffMode::Logarithmic, 20.f, 1000.f, 80.f, 0.25f},
      // Linear: straight from 1 at minDistance to 0 at maxDistance.
      {RolloffMode::Linear, 10.f, 110.f, 5.f, 1.f},
      {RolloffMode::Linear, 10.f, 110.f, 60.f, 0.5f},
      {RolloffMode::Linear, 10.f, 110.f, 85.f, 0.25f},
      {RolloffMode::Linear, 10.f, 110.f, 110.f, 0.f},
      {RolloffMode::Linear, 10.f, 110.f, 300.f, 0.f},
      // Degenerate ranges neither divide by zero nor go negative.
      {RolloffMode::Linear, 10.f, 10.f, 10.f, 1.f},
      {RolloffMode::Linear, 10.f, 10.f, 10.5f, 0.f},
      {RolloffMode::Logarithmic, 10.f, 5.f, 50.f, 1.f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(rolloffGain(c.mode, c.minDistance, c.maxDistance, c.distance), c.gain, 1e-6f)
        << "mode " << static_cast<int>(c.mode) << " min " << c.minDistance << " max " << c.maxDistance
        << " d " << c.distance;
  }
}

TEST(SpatialMath, PanIsEqualPower) {
  struct Case {
    float pan, left, right;
  } const cases[] = {
      {-1.f, 1.f, 0.f}, {0.f, kHalfPower, kHalfPower},
      {1.f, 0.f, 1.f},  {0.5f, std::cos(3.f * 3.14159265f / 8.f), std::sin(3.f * 3.14159265f / 8.f)},
      {-7.f, 1.f, 0.f},  // clamped
  };
  for (const auto& c : cases) {
    const StereoGain g = panGains(c.pan);
    EXPECT_NEAR(g.left, c.left, 1e-6f) << c.pan;
    EXPECT_NEAR(g.right, c.right, 1e-6f) << c.pan;
    EXPECT_NEAR(g.left * g.left + g.right * g.right, 1.f, 1e-6f) << c.pan;
  }
}

TEST(SpatialMath, PanFollowsTheListenersRightAxis) {
  const Vector3 right{1.f, 0.f, 0.f};
  const Vector3 turnedRight{0.f, 0.f, -1.f};  // a listener yawed 90 degrees to the right
  struct Case {
    Vector3 offset, right;
    float pan;
  } const cases[] = {
      {{5.f, 0.f, 0.f}, right, 1.f},         {{-3.f, 0.f, 0.f}, right, -1.f},
      {{0.f, 0.f, 5.f}, right, 0.f},         {{3.f, 0.f, 3.f}, right, kHalfPower},
      {{0.f, 2.f, 0.f}, right, 0.f},         {{0.f, 0.f, 0.f}, right, 0.f},
      {{0.f, 0.f, -10.f}, turnedRight, 1.f}, {{5.f, 0.f, 0.f}, turnedRight, 0.f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(panOf(c.offset, c.right), c.pan, 1e-6f)
        << c.offset.x << "," << c.offset.y << "," << c.offset.z;
  }
}

TEST(SpatialMath, SourceGainsBlendFlatAndPositional) {
  struct Case {
    float volume, blend, distanceGain, pan, left, right;
  } const cases[] = {
      {1.f, 0.f, 0.1f, 1.f, kHalfPower, kHalfPower},  // plain stereo ignores distance and pan
      {0.5f, 1.f, 1.f, 0.f, 0.5f * kHalfPower, 0.5f * kHalfPower},
      {1.f, 1.f, 0.5f, 1.f, 0.f, 0.5f},
      {1.f, 0.5f, 0.f, -1.f, 0.5f * kHalfPower, 0.5f * kHalfPower},
      {1.f, 0.5f, 1.f, -1.f, 0.5f * kHalfPower + 0.5f, 0.5f * kHalfPower},
      {1.f, 3.f, 0.5f, 1.f, 0.f, 0.5f},  // blend clamped to 1
  };
  for (const auto& c : cases) {
    const StereoGain g = sourceGains(c.volume, c.blend, c.distanceGain, c.pan);
    EXPECT_NEAR(g.left, c.left, 1e-6f) << c.blend << " " << c.pan;
    EXPECT_NEAR(g.right, c.right, 1e-6f) << c.blend << " " << c.pan;
  }
}

TEST(SpatialMath, DopplerShiftsWithSpeedAlongTheLineOfSight) {
  const Vector3 ahead{0.f, 0.f, 100.f};  // source 100 m in front of the listener
  struct Case {
    const char* what;
    Vector3 listenerVelocity, sourceVelocity;
    float level, factor;
  } const cases[] = {
      {"at rest", {}, {}, 1.f, 1.f},
      {"source approaching", {}, {0.f, 0.f, -34.3f}, 1.f, 343.f / (343.f - 34.3f)},
      {"source receding", {}, {0.f, 0.f, 34.3f}, 1.f, 343.f / (343.f + 34.3f)},
      {"listener approaching", {0.f, 0.f, 34.3f}, {}, 1.f, (343.f + 34.3f) / 343.f},
      {"both approaching", {0.f, 0.f, 10.f}, {0.f, 0.f, -20.f}, 1.f, 353.f / 323.f},
      {"moving together", {0.f, 0.f, 30.f}, {0.f, 0.f, 30.f}, 1.f, 373.f / 373.f},
      {"across the line", {}, {25.f, 0.f, 0.f}, 1.f, 1.f},
      {"level 0", {}, {0.f, 0.f, -34.3f}, 0.f, 1.f},
      {"level 0.5 halves the speeds", {}, {0.f, 0.f, -68.6f}, 0.5f, 343.f / (343.f - 34.3f)},
      {"faster than sound is limited", {}, {0.f, 0.f, -1000.f}, 1.f, 2.f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(dopplerFactor(ahead, c.listenerVelocity, c.sourceVelocity, c.level), c.factor, 1e-5f)
        << c.what;
  }
  EXPECT_FLOAT_EQ(dopplerFactor({}, {}, {0.f, 0.f, -34.3f}, 1.f), 1.f) << "source on the listener";
}

}  // namespace
}  // namespace qf
