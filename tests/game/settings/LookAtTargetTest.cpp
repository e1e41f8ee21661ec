#include "game/settings/LookAtTarget.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"

namespace qf {
namespace {

TEST(LookAtTargetTest, KeepsTheTargetInTheMiddleOfTheView) {
  World w;
  GameObject& target = w.createObject("Drone");
  GameObject& eye = w.createObject("LineOfSight");
  eye.transform().setPosition({0.f, 1.7f, -6.f});
  auto& look = eye.addComponent<LookAtTarget>();
  look.target = &target.transform();
  const Vector3 path[] = {{0.f, 0.03f, 0.f}, {5.f, 3.f, 4.f}, {-8.f, 10.f, -6.f}, {0.f, 1.7f, 20.f}};
  for (const Vector3 p : path) {
    target.transform().setPosition(p);
    w.runFrame(0, 0.02f);
    const Vector3 f = eye.transform().transformDirection({0.f, 0.f, 1.f});
    const Vector3 towards = normalized(p - eye.transform().position());
    EXPECT_NEAR(dot(f, towards), 1.f, 1e-5f) << p.x << "," << p.y << "," << p.z;
    // The view stays upright: the camera's right axis is level.
    EXPECT_NEAR(eye.transform().transformDirection({1.f, 0.f, 0.f}).y, 0.f, 1e-5f);
  }
  // With the target on the eye itself there is no direction: the last view is kept.
  const Quaternion last = eye.transform().rotation();
  target.transform().setPosition(eye.transform().position());
  w.runFrame(0, 0.02f);
  EXPECT_EQ(eye.transform().rotation(), last);
}

}  // namespace
}  // namespace qf
