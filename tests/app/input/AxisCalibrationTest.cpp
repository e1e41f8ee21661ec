#include "app/input/AxisCalibration.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qf::app {
namespace {

TEST(AxisCalibration, CentredMapsEachHalfOnItsOwn) {
  // A worn gimbal: rests at 0.1, reaches -0.8 and 0.9.
  AxisCalibration c{-0.8f, 0.1f, 0.9f, false, 0.f};
  struct Case {
    float raw, expected;
  };
  const Case cases[] = {{0.1f, 0.f},  {-0.8f, -1.f}, {0.9f, 1.f}, {-0.35f, -0.5f},
                        {0.5f, 0.5f}, {-1.f, -1.f},  {1.f, 1.f}};  // beyond the ends: ±1
  for (const auto& k : cases) EXPECT_NEAR(c.centred(k.raw), k.expected, 1e-5f) << k.raw;
  c.invert = true;
  EXPECT_NEAR(c.centred(0.5f), -0.5f, 1e-5f);
  c.invert = false;
  c.deadZone = 0.1f;  // a rest a little off the captured centre reads 0
  EXPECT_EQ(c.centred(0.15f), 0.f);
  EXPECT_NEAR(c.centred(0.9f), 1.f, 1e-5f);
}

TEST(AxisCalibration, CentredFollowsEndsRecordedTheOtherWayRound) {
  const AxisCalibration c{0.9f, 0.f, -0.9f, false, 0.f};
  EXPECT_NEAR(c.centred(0.9f), -1.f, 1e-5f);
  EXPECT_NEAR(c.centred(-0.45f), 0.5f, 1e-5f);
}

TEST(AxisCalibration, ThrottleTakesTheWholeTravelAndIdlesExactly) {
  AxisCalibration c{-0.9f, 0.f, 0.9f, false, 0.05f};
  struct Case {
    float raw, expected;
  };
  // Low end (and the dead band above it) is exactly -1: the drone's idle, not a trickle.
  const Case cases[] = {{-0.9f, -1.f}, {-1.f, -1.f}, {-0.85f, -1.f}, {0.9f, 1.f}, {1.f, 1.f}};
  for (const auto& k : cases) EXPECT_NEAR(c.fullTravel(k.raw), k.expected, 1e-5f) << k.raw;
  EXPECT_NEAR(c.fullTravel(0.045f), 0.f, 1e-5f);  // halfway between the band's top and the end
  c.invert = true;
  EXPECT_NEAR(c.fullTravel(-0.9f), 1.f, 1e-5f);
  EXPECT_NEAR(c.fullTravel(0.9f), -1.f, 1e-5f);
}

TEST(AxisCalibration, ValidityGuardsTheDivisions) {
  struct Case {
    AxisCalibration c;
    bool centring, valid;
  };
  const Case cases[] = {
      {{-1.f, 0.f, 1.f, false, 0.02f}, true, true},
      {{0.5f, 0.5f, 0.5f, false, 0.02f}, false, false},  // no travel
      {{-1.f, -1.f, 1.f, false, 0.02f}, true, false},    // centre at an end
      {{-1.f, -1.f, 1.f, false, 0.02f}, false, true},    // ... fine for a throttle
      {{-1.f, 0.f, 1.f, false, 0.7f}, true, false},      // dead zone too wide
      {{-1.f, NAN, 1.f, false, 0.02f}, false, false},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(k.c.valid(k.centring), k.valid) << k.c.min << " " << k.c.center << " " << k.c.max;
  }
}

}  // namespace
}  // namespace qf::app
