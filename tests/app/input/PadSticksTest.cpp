#include "app/input/PadSticks.h"

#include <gtest/gtest.h>

namespace qf::app {
namespace {

using Kind = ThrottleDemand::Kind;

TEST(PadSticks, ModeTwoMapping) {
  struct Case {
    const char* what;
    PadReading r;
    std::optional<Vector2> right;
    std::optional<float> yaw;
    Kind throttle;
    float throttleValue;
  };
  const Case cases[] = {
      {"at rest", {}, std::nullopt, std::nullopt, Kind::None, 0.f},
      {"inside the dead zone",
       {0.05f, -0.08f, 0.06f, 0.07f, 0.f, 0.f},
       std::nullopt,
       std::nullopt,
       Kind::None,
       0.f},
      {"right stick forward is pitch up",
       {0, 0, 0, -1.f, 0, 0},
       Vector2{0.f, 1.f},
       std::nullopt,
       Kind::None,
       0.f},
      {"right stick right is roll right",
       {0, 0, 1.f, 0, 0, 0},
       Vector2{1.f, 0.f},
       std::nullopt,
       Kind::None,
       0.f},
      {"left stick x is yaw", {-1.f, 0, 0, 0, 0, 0}, std::nullopt, -1.f, Kind::None, 0.f},
      {"left stick up raises the throttle",
       {0, -1.f, 0, 0, 0, 0},
       std::nullopt,
       std::nullopt,
       Kind::Rate,
       PadSticks::kThrottleRate},
      // squared: half way past the dead zone gives a quarter of the rate
      {"gently down",
       {0, 0.55f, 0, 0, 0, 0},
       std::nullopt,
       std::nullopt,
       Kind::Rate,
       -0.25f * PadSticks::kThrottleRate},
      {"trigger is an absolute throttle",
       {0, -1.f, 0, 0, 0, 1.f},
       std::nullopt,
       std::nullopt,
       Kind::Absolute,
       1.f},
      {"trigger just pulled is idle",
       {0, 0, 0, 0, 0, 0.0501f},
       std::nullopt,
       std::nullopt,
       Kind::Absolute,
       -1.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PadSticks pad;
    const StickDemand d = pad.update(c.r);
    ASSERT_EQ(d.right.has_value(), c.right.has_value());
    if (c.right) {
      EXPECT_NEAR(d.right->x, c.right->x, 1e-5f);
      EXPECT_NEAR(d.right->y, c.right->y, 1e-5f);
    }
    ASSERT_EQ(d.yaw.has_value(), c.yaw.has_value());
    if (c.yaw) {
      EXPECT_NEAR(*d.yaw, *c.yaw, 1e-5f);
    }
    EXPECT_EQ(d.throttle.kind, c.throttle);
    EXPECT_NEAR(d.throttle.value, c.throttleValue, 1e-3f);
  }
}

TEST(PadSticks, LettingGoOfTheTriggerIdlesOnce) {
  PadSticks pad;
  PadReading r;
  r.rightTrigger = 0.6f;
  EXPECT_EQ(pad.update(r).throttle.kind, Kind::Absolute);
  r.rightTrigger = 0.f;
  const ThrottleDemand released = pad.update(r).throttle;
  EXPECT_EQ(released.kind, Kind::Absolute);
  EXPECT_EQ(released.value, -1.f);
  // From then on the trigger leaves the throttle to the other controls.
  EXPECT_EQ(pad.update(r).throttle.kind, Kind::None);
}

TEST(PadSticks, LeftTriggerBoostsAndDeadZoneIsAdjustable) {
  PadSticks pad;
  PadReading r;
  r.leftTrigger = 0.7f;
  r.rightX = 0.08f;
  EXPECT_FALSE(pad.update(r).right.has_value());
  EXPECT_EQ(pad.boost(), 0.7f);
  pad.setDeadZone(0.f);
  EXPECT_NEAR(pad.update(r).right->x, 0.08f, 1e-6f);
  pad.setDeadZone(3.f);
  EXPECT_EQ(pad.deadZone(), 0.5f);
  r.leftTrigger = 0.f;
  pad.update(r);
  EXPECT_EQ(pad.boost(), 0.f);
}

}  // namespace
}  // namespace qf::app
