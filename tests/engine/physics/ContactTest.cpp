// Bodies touching static ground: resting, sliding with friction, compound shapes, inactive colliders.

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsTestScene.h"

namespace qf::test {
namespace {

using ContactTest = PhysicsTest;

/// Largest distance of the body from where it started, and its largest tilt, over every step.
struct Wander {
  float distance = 0.f;
  float tilt = 0.f;  ///< radians
};

TEST_F(ContactTest, SmallBoxRestsOnTheGroundWithoutJitterOrSleeping) {
  ground();
  Rigidbody& rb = body("Crate", {0.f, 0.1f, 0.f}, 0.4f);
  rb.gameObject().addComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
  Wander wander;
  int step = 0;
  eachStep(rb.gameObject(), [&](EachStep& e) {
    if (++step < 50) return;  // let the first contact settle
    wander.distance =
        std::max(wander.distance, (e.transform().position() - Vector3{0.f, 0.1f, 0.f}).length());
    wander.tilt = std::max(wander.tilt, rotationGap(e.transform().rotation(), Quaternion::identity()));
  });
  w.runPendingCreation();
  run(5000);
  EXPECT_LT(wander.distance, 1e-3f);
  EXPECT_LT(wander.tilt, 2e-3f);  // 0.1°
  EXPECT_LT(rb.velocity().length(), 1e-2f);
  // Still awake after 5 s at rest: a push beyond friction (0.6 · 0.4 kg · g ≈ 2.35 N) moves it.
  int pushes = 0;
  eachStep(rb.gameObject(), [&](EachStep&) {
    if (pushes++ < 500) rb.addForce({5.f, 0.f, 0.f});
  });
  run(500);
  EXPECT_GT(rb.position().x, 0.1f);
  EXPECT_NEAR(rb.position().y, 0.1f, 2e-3f);
}

TEST_F(ContactTest, SlidingBoxStopsAfterTheFrictionDistance) {
  ground();
  Rigidbody& rb = body("Crate", {0.f, 0.1f, 0.f}, 1.f);
  rb.angularDrag = 0.f;
  rb.gameObject().addComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
  w.runPendingCreation();
  run(20);
  rb.setVelocity({2.f, 0.f, 0.f});
  run(1000);
  // Coulomb friction 0.6 on both sides combines to 0.6: stopping distance v²/(2·μ·g).
  const float expected = 2.f * 2.f / (2.f * 0.6f * 9.81f);
  EXPECT_NEAR(rb.position().x, expected, 0.08f * expected);
  EXPECT_LT(rb.velocity().length(), 1e-2f);
}

TEST_F(ContactTest, BouncinessSetsTheReboundSpeed) {
  ground().component<PlaneCollider>()->bounciness = 0.8f;
  Rigidbody& rb = body("Ball", {0.f, 1.1f, 0.f});
  rb.gameObject().addComponent<SphereCollider>().bounciness = 0.8f;
  rb.gameObject().component<SphereCollider>()->radius = 0.1f;
  float impact = 0.f;
  float rebound = 0.f;
  eachStep(rb.gameObject(), [&](EachStep&) {
    impact = std::min(impact, rb.velocity().y);
    if (impact < -1.f) rebound = std::max(rebound, rb.velocity().y);
  });
  w.runPendingCreation();
  run(700);
  // 0.8 on both sides combines to 0.8: the ball leaves at 0.8 of the speed it hit with.
  EXPECT_NEAR(impact, -std::sqrt(2.f * 9.81f * 1.f), 0.05f);
  EXPECT_NEAR(rebound / -impact, 0.8f, 0.03f);
}

TEST_F(ContactTest, FallingSphereLandsOnATiltedStaticBox) {
  GameObject& ramp = w.createObject("Ramp");
  ramp.transform().setRotation(Quaternion::angleAxis(10.f, {0.f, 0.f, 1.f}));
  ramp.addComponent<BoxCollider>().size = {4.f, 0.5f, 4.f};
  Rigidbody& ball = body("Ball", {0.f, 2.f, 0.f});
  ball.gameObject().addComponent<SphereCollider>().radius = 0.25f;
  w.runPendingCreation();
  run(1000);
  // On top of the ramp (its top face passes y = 0.25/cos 10° at x = 0), not through it.
  EXPECT_GT(ball.position().y, 0.3f);
  EXPECT_LT(ball.position().y, 0.8f);
  // Rolling down the slope towards -x.
  EXPECT_LT(ball.velocity().x, -0.1f);
}

TEST_F(ContactTest, CollidersOfOneObjectFormOneBody) {
  ground();
  Rigidbody& rb = body("Dumbbell", {0.f, 0.5f, 0.f});
  auto& left = rb.gameObject().addComponent<BoxCollider>();
  left.size = {0.2f, 0.2f, 0.2f};
  left.center = {-0.3f, 0.f, 0.f};
  auto& right = rb.gameObject().addComponent<BoxCollider>();
  right.size = {0.2f, 0.2f, 0.2f};
  right.center = {0.3f, 0.f, 0.f};
  EXPECT_EQ(left.attachedRigidbody(), &rb);
  w.runPendingCreation();
  run(2000);
  // Resting on both boxes: the origin, between them, floats 0.1 m up.
  EXPECT_NEAR(rb.position().y, 0.1f, 2e-3f);
  EXPECT_LT(rotationGap(rb.rotation(), Quaternion::identity()), 1e-2f);
}

TEST_F(ContactTest, CollidersOfInactiveObjectsTakeNoPart) {
  GameObject& floor = ground();
  Rigidbody& rb = body("Crate", {0.f, 0.1f, 0.f});
  rb.gameObject().addComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
  w.runPendingCreation();
  run(100);
  EXPECT_NEAR(rb.position().y, 0.1f, 2e-3f);
  floor.setActive(false);
  run(300);
  EXPECT_LT(rb.position().y, 0.f);  // fell through
  rb.transform().setPosition({0.f, 0.1f, 0.f});
  rb.setVelocity({});
  floor.setActive(true);
  run(100);
  EXPECT_NEAR(rb.position().y, 0.1f, 2e-3f);
}

TEST_F(ContactTest, InactiveBodyStaysWhereItIsAndResumes) {
  Rigidbody& rb = body("Ball", {0.f, 10.f, 0.f});
  w.runPendingCreation();
  run(100);
  const Vector3 held = rb.position();
  const Vector3 heldVelocity = rb.velocity();
  rb.gameObject().setActive(false);
  rb.addForce({1000.f, 0.f, 0.f});  // forgotten while inactive
  run(300);
  EXPECT_EQ(rb.position(), held);
  rb.gameObject().setActive(true);
  run(1);
  EXPECT_NEAR(rb.velocity().y, heldVelocity.y - 9.81f * kDt, 1e-5f);
  EXPECT_NEAR(rb.velocity().x, 0.f, 1e-6f);
}

TEST_F(ContactTest, ColliderAddedLaterBecomesPartOfTheBody) {
  ground();
  Rigidbody& rb = body("Crate", {0.f, 1.f, 0.f});
  w.runPendingCreation();
  run(100);
  rb.gameObject().addComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
  run(1500);
  EXPECT_NEAR(rb.position().y, 0.1f, 2e-3f);
}

TEST_F(ContactTest, DestroyedGroundLetsBodiesFall) {
  GameObject& floor = ground();
  Rigidbody& rb = body("Crate", {0.f, 0.1f, 0.f});
  rb.gameObject().addComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
  w.runPendingCreation();
  run(100);
  w.destroy(floor);
  run(300);
  EXPECT_LT(rb.position().y, 0.f);
  w.destroy(rb.gameObject());
  run(10);  // nothing left but the world
}

}  // namespace
}  // namespace qf::test
