#include "game/feedback/Rotator.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/math/Random.h"
#include "engine/scene/World.h"

namespace qf {
namespace {

/// Rotations compared by angle (degrees): float quaternions resolve about 0.05 degrees.
constexpr float kAngleTol = 0.1f;

TEST(RotatorTest, SpeedsAreDrawnWithinRangeReplacingTheConfiguredValue) {
  random::seed(12345);
  World w;
  std::vector<Rotator*> rotators;
  for (int i = 0; i < 500; ++i) {
    auto& r = w.createObject("Deco").addComponent<Rotator>();
    r.rSpeed = 50.f;
    rotators.push_back(&r);
  }
  w.runPendingCreation();
  std::set<float> distinct;
  float lo = 2.f, hi = 0.f;
  for (const Rotator* r : rotators) {
    EXPECT_GE(r->rSpeed, 0.7f);
    EXPECT_LE(r->rSpeed, 1.4f);
    lo = std::min(lo, r->rSpeed);
    hi = std::max(hi, r->rSpeed);
    distinct.insert(r->rSpeed);
  }
  // Uniform over the whole range, not a constant or a corner of it.
  EXPECT_LT(lo, 0.72f);
  EXPECT_GT(hi, 1.38f);
  EXPECT_GT(distinct.size(), 490u);
}

TEST(RotatorTest, TwoObjectsStartedTogetherTurnAtDifferentSpeeds) {
  random::seed(7);
  World w;
  auto& a = w.createObject("A").addComponent<Rotator>();
  auto& b = w.createObject("B").addComponent<Rotator>();
  w.runPendingCreation();
  EXPECT_NE(a.rSpeed, b.rSpeed);
}

TEST(RotatorTest, SeedingRepeatsTheDraw) {
  float first[2] = {};
  for (float& speed : first) {
    random::seed(99);
    World w;
    auto& r = w.createObject("Deco").addComponent<Rotator>();
    w.runPendingCreation();
    speed = r.rSpeed;
  }
  EXPECT_EQ(first[0], first[1]);
}

TEST(RotatorTest, TurnsAConstantAmountPerFrameWhateverTheFrameTime) {
  random::seed(3);
  World w;
  GameObject& deco = w.createObject("Deco");
  deco.transform().setLocalEulerAngles({90.f, 0.f, 0.f});
  auto& r = deco.addComponent<Rotator>();
  w.runPendingCreation();
  const float speed = r.rSpeed;
  const float frameTimes[] = {0.5f, 0.001f, 0.02f, 0.f};
  for (const float dt : frameTimes) w.runFrame(0, dt);
  EXPECT_EQ(r.rSpeed, speed) << "drawn once, at creation";
  const Quaternion expected =
      Quaternion::euler(90.f, 0.f, 0.f) * Quaternion::angleAxis(4.f * speed, {0.f, 0.f, 1.f});
  EXPECT_LT(angleBetween(deco.transform().localRotation(), expected), kAngleTol);
}

}  // namespace
}  // namespace qf
