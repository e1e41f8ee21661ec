// The default flight scene flown end to end: sticks, controller, mixer and rigid body together.

#include <gtest/gtest.h>

#include <cmath>

#include "core/files/AssetPaths.h"
#include "engine/scene/SceneFile.h"
#include "game/flight/ResetDrone.h"
#include "game/input/RCThrottle.h"
#include "game/input/StickDriver.h"
#include "support/TestScenes.h"

namespace qf {
namespace {

/// Angle in -180..180 from a read-back Euler angle in 0..360.
float signedAngle(float deg) {
  return deg > 180.f ? deg - 360.f : deg;
}

class DefaultScene : public testing::Test {
 protected:
  void load(Vector3 start) {
    registerGameComponents(w.registry());
    w.registerScene("Flight", [start](World& world) {
      buildSceneFile(world, assetsDir() / "scenes" / "Flight.json", [start](GameObject& o) {
        if (o.name() == "Drone") o.transform().setPosition(start);
      });
    });
    w.loadSceneNow("Flight");
    drone = w.find("Drone");
    ASSERT_NE(drone, nullptr);
    body = drone->component<Rigidbody>();
    controller = drone->component<ControllerManager>();
  }
  void fly(float seconds) {
    const float dt = w.time().fixedDeltaTime;
    const int frames = static_cast<int>(std::lround(seconds * 60.f));
    const int perFrame = static_cast<int>(std::lround(1.f / 60.f / dt));
    for (int i = 0; i < frames; ++i) w.runFrame(perFrame, static_cast<float>(perFrame) * dt);
  }
  /// Stick position that makes the lift equal the weight.
  float hoverStick() const {
    const float throttle = body->mass() * 9.81f / controller->throttleMultiplier;
    return (throttle - 0.01f) * 2.f - 1.f;
  }

  World w;
  GameObject* drone = nullptr;
  Rigidbody* body = nullptr;
  ControllerManager* controller = nullptr;
};

TEST_F(DefaultScene, RestsOnTheGroundWithTheThrottleUntouched) {
  load({0.f, 0.031f, 0.f});
  fly(3.f);
  EXPECT_NEAR(drone->transform().position().y, 0.03f, 0.003f);
  EXPECT_LT(body->velocity().length(), 1e-3f);
  EXPECT_LT(body->angularVelocity().length(), 1e-3f);
  EXPECT_LT(angleBetween(drone->transform().rotation(), Quaternion::identity()), 0.1f);
  EXPECT_EQ(controller->lastThrust(), 0.f);
}

TEST_F(DefaultScene, HoldsACommandedRollAngleAndSettles) {
  load({0.f, 20.f, 0.f});
  StickDriver sticks(w);
  sticks.setLeft(0.f, hoverStick());
  sticks.setRight(0.5f, 0.f);  // half stick: 15 degrees right side down
  fly(1.5f);
  const Vector3 e = drone->transform().eulerAngles();
  const float roll = -signedAngle(e.z);
  EXPECT_NEAR(controller->rollRef, 15.f, 1e-4f);
  EXPECT_NEAR(roll, 15.f, 0.3f);
  EXPECT_NEAR(signedAngle(e.x), 0.f, 0.3f);
  EXPECT_LT(body->angularVelocity().length(), 0.01f);
  // Let go: the drone levels again.
  sticks.setRight(0.f, 0.f);
  fly(1.f);
  EXPECT_NEAR(signedAngle(drone->transform().eulerAngles().z), 0.f, 0.3f);
}

TEST_F(DefaultScene, HoldsItsHeadingAndTurnsWithTheYawStick) {
  load({0.f, 20.f, 0.f});
  StickDriver sticks(w);
  sticks.setLeft(0.f, hoverStick());
  fly(1.f);
  EXPECT_NEAR(signedAngle(drone->transform().eulerAngles().y), 0.f, 0.2f);
  sticks.setLeft(0.5f, hoverStick());  // half the yaw sensitivity: 50 degrees per second
  fly(1.f);
  sticks.setLeft(0.f, hoverStick());
  fly(2.f);
  EXPECT_NEAR(drone->transform().eulerAngles().y, controller->yawRef, 1.f);
  EXPECT_NEAR(controller->yawRef, 0.5f * controller->yawSensitivity, 3.f);
}

TEST_F(DefaultScene, RestartStopsTheDroneWhereItIs) {
  load({0.f, 20.f, 0.f});
  auto keys = std::make_shared<ScriptedInput>();
  w.input().addSource(keys);
  fly(0.2f);
  body->setVelocity({0.f, 3.f, 0.f});
  body->setAngularVelocity({0.f, 2.f, 0.f});
  const Vector3 where = drone->transform().position();
  const Quaternion pose = drone->transform().rotation();
  keys->setButton("Restart", true);
  w.runFrame(0, 0.f);
  EXPECT_EQ(body->velocity(), (Vector3{0, 0, 0}));
  EXPECT_EQ(body->angularVelocity(), (Vector3{0, 0, 0}));
  EXPECT_EQ(drone->transform().position(), where);
  EXPECT_EQ(drone->transform().rotation(), pose);
  EXPECT_NEAR(controller->yawRef, drone->transform().eulerAngles().y, 1e-4f);
  EXPECT_NE(drone->component<ResetDrone>(), nullptr);
}

TEST_F(DefaultScene, BackToPadPutsTheDroneLevelAndStillOnItsPad) {
  load({0.f, 0.031f, 0.f});
  StickDriver sticks(w);
  sticks.setLeft(0.f, 0.2f);  // climb away, rolling and turning
  sticks.setRight(0.6f, 0.3f);
  fly(1.f);
  sticks.setLeft(0.5f, 0.2f);
  fly(0.5f);
  ASSERT_GT(drone->transform().position().y, 3.f);
  auto keys = std::make_shared<ScriptedInput>();
  w.input().addSource(keys);
  keys->setButton("BackToPad", true);
  w.runFrame(0, 0.f);
  keys->setButton("BackToPad", false);
  sticks.setRight(0.f, 0.f);
  EXPECT_EQ(drone->transform().position(), (Vector3{0.f, 0.031f, 0.f}));
  EXPECT_EQ(drone->transform().rotation(), Quaternion::identity());
  EXPECT_EQ(body->velocity(), (Vector3{0, 0, 0}));
  EXPECT_EQ(body->angularVelocity(), (Vector3{0, 0, 0}));
  EXPECT_EQ(RCThrottle::instance->Vertical(), 0.f);  // idle: it stays down
  fly(2.f);
  EXPECT_NEAR(drone->transform().position().y, 0.03f, 0.003f);
  EXPECT_LT(angleBetween(drone->transform().rotation(), Quaternion::identity()), 0.1f);
  EXPECT_NEAR(signedAngle(controller->yawRef), 0.f, 0.05f);
  // The stick still answers the finger that held it.
  sticks.setLeft(0.f, 0.5f);
  EXPECT_NEAR(RCThrottle::instance->Vertical(), 0.76f, 1e-3f);
}

}  // namespace
}  // namespace qf
