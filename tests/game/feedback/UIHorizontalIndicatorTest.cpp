#include "game/feedback/UIHorizontalIndicator.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"

namespace qf {
namespace {

/// Rotations compared by angle (degrees): float quaternions resolve about 0.05 degrees.
constexpr float kAngleTol = 0.1f;

class UIHorizontalIndicatorTest : public testing::Test {
 protected:
  void SetUp() override {
    player.setTag("Player");
    w.runPendingCreation();
  }
  World w;
  GameObject& player = w.createObject("Drone");
  GameObject& bar = w.createObject("Horizon");
  UIHorizontalIndicator& indicator = bar.addComponent<UIHorizontalIndicator>();
};

TEST_F(UIHorizontalIndicatorTest, CountersThePlayersRollAndNothingElse) {
  struct Case {
    Vector3 playerEuler;
    Vector3 expected;  ///< an orientation equal to the indicator's
  };
  const Case cases[] = {
      {{0.f, 0.f, 30.f}, {0.f, 0.f, -30.f}},
      {{0.f, 0.f, 350.f}, {0.f, 0.f, 10.f}},     // set as -350, the same orientation as +10
      {{20.f, 135.f, 30.f}, {0.f, 0.f, -30.f}},  // pitch and heading are not shown
      {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}},
  };
  for (const Case& c : cases) {
    player.transform().setLocalEulerAngles(c.playerEuler);
    w.runFrame(0, 0.02f);
    EXPECT_LT(angleBetween(bar.transform().localRotation(), Quaternion::euler(c.expected)), kAngleTol)
        << "roll " << c.playerEuler.z;
  }
  // Read back in 0..360: the 350 roll case ends at (0, 0, 10).
  player.transform().setLocalEulerAngles({0.f, 0.f, 350.f});
  w.runFrame(0, 0.02f);
  EXPECT_NEAR(bar.transform().localEulerAngles().z, 10.f, 1e-3f);
}

TEST_F(UIHorizontalIndicatorTest, ReadsTheLocalRollOfAChildPlayer) {
  GameObject& carrier = w.createObject("Carrier");
  carrier.transform().setEulerAngles({0.f, 0.f, 45.f});
  player.transform().setParent(&carrier.transform(), false);
  player.transform().setLocalEulerAngles({0.f, 0.f, 10.f});
  w.runFrame(0, 0.02f);
  EXPECT_LT(angleBetween(bar.transform().localRotation(), Quaternion::euler(0.f, 0.f, -10.f)), kAngleTol);
}

TEST_F(UIHorizontalIndicatorTest, WithoutPlayerTheElementStaysAsItWas) {
  player.setTag("Untagged");
  bar.transform().setLocalEulerAngles({0.f, 0.f, 5.f});
  const Quaternion before = bar.transform().localRotation();
  w.runFrame(0, 0.02f);
  EXPECT_EQ(bar.transform().localRotation(), before);
}

TEST_F(UIHorizontalIndicatorTest, FollowsWhicheverObjectHasTheTagNow) {
  player.transform().setLocalEulerAngles({0.f, 0.f, 30.f});
  w.runFrame(0, 0.02f);
  player.setTag("Untagged");
  GameObject& other = w.createObject("Other");
  other.setTag("Player");
  other.transform().setLocalEulerAngles({0.f, 0.f, 60.f});
  w.runFrame(0, 0.02f);
  EXPECT_LT(angleBetween(bar.transform().localRotation(), Quaternion::euler(0.f, 0.f, -60.f)), kAngleTol);
}

}  // namespace
}  // namespace qf
