#include "app/input/CalibrationSession.h"

#include <gtest/gtest.h>

#include <vector>

namespace qf::app {
namespace {

TEST(CalibrationSession, EndsAndCentresBecomeTheCalibration) {
  CalibrationSession s(4);
  // Sticks swept around (axes 0, 1, 3), throttle (axis 2) from bottom to top; the cheap gimbal
  // does not quite reach the ends and rests off centre.
  for (const std::vector<float>& raw : std::vector<std::vector<float>>{
           {-0.8f, 0.9f, -0.95f, 0.1f}, {0.85f, -0.7f, 0.97f, -0.9f}, {0.f, 0.f, 0.5f, 0.92f}}) {
    s.observe(raw);
  }
  s.captureCentre(std::vector<float>{0.04f, -0.03f, 0.6f, 0.02f});
  EXPECT_TRUE(s.travelled(0));
  const RcProfile p = s.applyTo(RcProfile::defaults(4));
  const AxisCalibration roll = p.binding(StickRole::Roll).calibration;
  EXPECT_EQ(roll.min, -0.8f);
  EXPECT_EQ(roll.max, 0.85f);
  EXPECT_EQ(roll.center, 0.04f);
  const AxisCalibration thr = p.binding(StickRole::Throttle).calibration;
  EXPECT_EQ(thr.min, -0.95f);
  EXPECT_EQ(thr.max, 0.97f);
  EXPECT_EQ(thr.center, 0.f);  // where the throttle happened to sit is no centre
  // Flying with it: the off-centre rest reads 0 and the short ends read full.
  const RcSticks at = p.evaluate(std::vector<float>{0.04f, 0.9f, -0.95f, 0.92f});
  EXPECT_EQ(at.roll, 0.f);
  EXPECT_NEAR(at.pitch, 1.f, 1e-5f);
  EXPECT_EQ(at.throttle, -1.f);
  EXPECT_NEAR(at.yaw, 1.f, 1e-5f);
}

TEST(CalibrationSession, WhatWasNotSeenKeepsTheOldCalibration) {
  CalibrationSession s(4);
  s.observe(std::vector<float>{0.1f, 0.f, 0.f, 0.f});
  s.observe(std::vector<float>{0.3f, 0.f, 0.f, 0.f});        // barely moved
  s.captureCentre(std::vector<float>{0.9f, 0.f, 0.f, 0.f});  // and "centred" at an end
  RcProfile before = RcProfile::defaults(4);
  before.binding(StickRole::Roll).calibration.invert = true;
  const RcProfile after = s.applyTo(before);
  EXPECT_FALSE(s.travelled(0));
  // A centre at 0.9 with ends -1..1 is still usable; one beyond the end would not be.
  EXPECT_EQ(after.binding(StickRole::Roll).calibration.center, 0.9f);
  EXPECT_TRUE(after.binding(StickRole::Roll).calibration.invert);
  s.captureCentre(std::vector<float>{0.99f, 0.f, 0.f, 0.f});
  EXPECT_EQ(s.applyTo(before).binding(StickRole::Roll).calibration.center, 0.f);
}

TEST(CalibrationSession, DetectionFindsTheMovedAxisAndItsDirection) {
  struct Case {
    std::vector<float> now;
    int axis;
    bool towardsLow;
  };
  const std::vector<float> start{0.f, 0.f, -1.f, 0.f};
  const Case cases[] = {
      {{0.f, 0.f, 0.2f, 0.1f}, 2, false},        // throttle pushed up
      {{0.05f, -0.6f, -1.f, 0.2f}, 1, true},     // an axis that reads lower when pushed up
      {{0.1f, 0.2f, -0.9f, -0.25f}, -1, false},  // nothing moved far enough
  };
  for (const auto& c : cases) {
    CalibrationSession s(4);
    s.startDetection(start);
    EXPECT_TRUE(s.detecting());
    const auto found = s.detect(c.now);
    ASSERT_EQ(found.has_value(), c.axis >= 0);
    if (found) {
      EXPECT_EQ(found->axis, c.axis);
      EXPECT_EQ(found->towardsLow, c.towardsLow);
    }
  }
}

}  // namespace
}  // namespace qf::app
