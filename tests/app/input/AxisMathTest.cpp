#include "app/input/AxisMath.h"

#include <gtest/gtest.h>

namespace qf::app {
namespace {

TEST(AxisMath, DeadZoneStartsAtItsEdgeAndStillReachesTheEnd) {
  struct Case {
    float v, deadZone, expected;
  };
  const Case cases[] = {
      {0.05f, 0.1f, 0.f}, {-0.1f, 0.1f, 0.f},  {0.55f, 0.1f, 0.5f}, {-0.55f, 0.1f, -0.5f},
      {1.f, 0.1f, 1.f},   {-1.f, 0.1f, -1.f},  {1.5f, 0.1f, 1.f},  // beyond the end: clamped
      {0.3f, 0.f, 0.3f},  {0.3f, -0.2f, 0.3f},                     // no (or negative) dead zone
      {0.99f, 2.f, 0.8f},                                          // dead zone clamped to 0.95
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(applyDeadZone(c.v, c.deadZone), c.expected, 1e-5f) << c.v << " dz " << c.deadZone;
  }
}

TEST(AxisMath, RadialDeadZoneKeepsTheDirectionAndTheDisc) {
  const Vector2 inside = applyRadialDeadZone({0.07f, 0.07f}, 0.1f);  // radius 0.099
  EXPECT_EQ(inside, Vector2{});
  const Vector2 diag = applyRadialDeadZone({0.4f, 0.3f}, 0.1f);  // radius 0.5 -> 0.444
  EXPECT_NEAR(diag.length(), (0.5f - 0.1f) / 0.9f, 1e-5f);
  EXPECT_NEAR(diag.x / diag.y, 4.f / 3.f, 1e-5f);
  const Vector2 corner = applyRadialDeadZone({1.f, 1.f}, 0.1f);  // a square pad's corner
  EXPECT_NEAR(corner.length(), 1.f, 1e-5f);
  EXPECT_NEAR(corner.x, corner.y, 1e-6f);
}

TEST(AxisMath, RampsAttackSlowlyAndReleaseFast) {
  // From rest to full with the attack rate, back to the centre with the release rate.
  float v = 0.f;
  for (int i = 0; i < 5; ++i) v = rampAxis(v, 1.f, 4.f, 8.f, 0.05f);
  EXPECT_NEAR(v, 1.f, 1e-5f);  // 0.25 s at 4 / s
  v = rampAxis(v, 0.f, 4.f, 8.f, 0.05f);
  EXPECT_NEAR(v, 0.6f, 1e-5f);
  // Reversing comes back to the centre at the release rate, stops there, then attacks.
  v = rampAxis(0.3f, -1.f, 4.f, 8.f, 0.05f);
  EXPECT_EQ(v, 0.f);
  v = rampAxis(v, -1.f, 4.f, 8.f, 0.05f);
  EXPECT_NEAR(v, -0.2f, 1e-5f);
  // Never past the target.
  EXPECT_EQ(moveTowards(0.95f, 1.f, 4.f, 0.05f), 1.f);
  EXPECT_EQ(moveTowards(0.5f, 0.f, 4.f, -1.f), 0.5f);  // a negative step does nothing
}

TEST(AxisMath, RawReadingsCoverMinusOneToOne) {
  EXPECT_EQ(unitFromRaw(-32768), -1.f);
  EXPECT_EQ(unitFromRaw(32767), 1.f);
  EXPECT_EQ(unitFromRaw(0), 0.f);
  EXPECT_EQ(unitFromTrigger(-5), 0.f);
  EXPECT_EQ(unitFromTrigger(32767), 1.f);
}

}  // namespace
}  // namespace qf::app
