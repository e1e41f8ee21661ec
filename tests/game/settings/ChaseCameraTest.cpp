#include "game/settings/ChaseCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"

namespace qf {
namespace {

void expectNear(Vector3 a, Vector3 b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class ChaseCameraTest : public testing::Test {
 protected:
  void SetUp() override {
    target.transform().setPosition({2.f, 5.f, 1.f});
    chase.target = &target.transform();
    chase.offset = {0.f, 0.5f, -2.f};
    chase.smoothing = 3.f;
    chase.lookHeight = 0.f;
    w.runPendingCreation();
  }
  /// Whether the camera's forward axis points at the target.
  void expectLooksAtTarget() {
    const Vector3 towards = normalized(target.transform().position() - camera.transform().position());
    expectNear(camera.transform().transformDirection({0.f, 0.f, 1.f}), towards, 1e-4f);
  }
  World w;
  GameObject& target = w.createObject("Drone");
  GameObject& camera = w.createObject("Chase");
  ChaseCamera& chase = camera.addComponent<ChaseCamera>();
};

TEST_F(ChaseCameraTest, StartsBehindAndAboveTheTargetLookingAtIt) {
  expectNear(camera.transform().position(), {2.f, 5.5f, -1.f}, 1e-5f);
  expectLooksAtTarget();
}

TEST_F(ChaseCameraTest, EasesTowardTheSpotAtTheSameRateForAnyFrameLength) {
  target.transform().setPosition({2.f, 5.f, 11.f});  // 10 m ahead at once
  // One 0.1 s frame and ten 0.01 s frames close the same share of the gap: 1 - exp(-0.3).
  World& world = w;
  world.runFrame(0, 0.1f);
  const float afterOne = camera.transform().position().z;
  target.transform().setPosition({2.f, 5.f, 1.f});
  chase.create();  // back on the spot
  target.transform().setPosition({2.f, 5.f, 11.f});
  for (int i = 0; i < 10; ++i) world.runFrame(0, 0.01f);
  const float expected = -1.f + 10.f * (1.f - std::exp(-0.3f));
  EXPECT_NEAR(afterOne, expected, 1e-4f);
  EXPECT_NEAR(camera.transform().position().z, expected, 1e-4f);
  expectLooksAtTarget();
}

TEST_F(ChaseCameraTest, AFastClimbKeepsTheTargetInViewWithTheHorizonBelow) {
  // 10 m/s straight up for two seconds: the camera may trail by at most maxHeightLag, so it looks
  // up at the drone by no more than a few degrees (a 60-degree view keeps the horizon in sight).
  chase.maxHeightLag = 0.4f;
  float steepest = 0.f;
  for (int i = 1; i <= 120; ++i) {
    target.transform().setPosition({2.f, 5.f + 10.f * static_cast<float>(i) / 60.f, 1.f});
    w.runFrame(0, 1.f / 60.f);
    const Vector3 look = camera.transform().transformDirection({0.f, 0.f, 1.f});
    steepest = std::max(steepest, std::asin(look.y) * 57.29578f);
    EXPECT_LE(target.transform().position().y + 0.5f - camera.transform().position().y, 0.4f + 1e-4f);
  }
  EXPECT_LT(steepest, 1.f) << "degrees above level";
  expectLooksAtTarget();
}

TEST_F(ChaseCameraTest, FollowsTheHeadingButNotRollOrPitch) {
  struct Case {
    const char* what;
    Vector3 euler;
    Vector3 expected;  ///< camera position on the spot
  };
  const Case cases[] = {
      {"turned right: the camera swings to the west", {0.f, 90.f, 0.f}, {0.f, 5.5f, 1.f}},
      {"rolled and pitched: same spot as level", {25.f, 0.f, 40.f}, {2.f, 5.5f, -1.f}},
      {"nose straight up keeps the last heading", {-90.f, 0.f, 0.f}, {2.f, 5.5f, -1.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    target.transform().setEulerAngles({0.f, 0.f, 0.f});
    chase.create();
    target.transform().setEulerAngles(c.euler);
    expectNear(chase.desiredPosition(), c.expected, 1e-4f);
  }
}

TEST(ChaseCameraNoTarget, StaysWhereTheScenePutIt) {
  World w;
  GameObject& camera = w.createObject("Chase");
  camera.transform().setPosition({1.f, 2.f, 3.f});
  camera.addComponent<ChaseCamera>();
  w.runPendingCreation();
  w.runFrame(0, 0.02f);
  EXPECT_EQ(camera.transform().position(), (Vector3{1.f, 2.f, 3.f}));
  EXPECT_EQ(camera.transform().rotation(), Quaternion::identity());
}

}  // namespace
}  // namespace qf
