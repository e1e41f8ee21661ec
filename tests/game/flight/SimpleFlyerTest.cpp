#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "game/flight/MyPlayer.h"
#include "game/flight/Quad.h"
#include "game/input/MyJoystick.h"
#include "support/TestScenes.h"

namespace qf {
namespace {

/// A 1 kg body without drag, so one 0.02 s step turns a force F into a velocity change F * 0.02.
Rigidbody& addBody(World& w, const char* name, bool gravity) {
  GameObject& o = w.createObject(name);
  o.transform().setPosition({0.f, 10.f, 0.f});
  auto& rb = o.addComponent<Rigidbody>();
  rb.setMass(1.f);
  rb.angularDrag = 0.f;
  rb.useGravity = gravity;
  return rb;
}

class QuadTest : public testing::Test {
 protected:
  void build(bool gravity) {
    w.time().fixedDeltaTime = 0.02f;
    w.input().addSource(axes);
    sticks = test::addSticks(w);
    body = &addBody(w, "Quad", gravity);
    quad = &body->gameObject().addComponent<Quad>();
    w.runPendingCreation();
  }
  void step() { w.runFrame(1, 0.02f); }

  World w;
  std::shared_ptr<ScriptedInput> axes = std::make_shared<ScriptedInput>();
  test::Sticks sticks;
  Rigidbody* body = nullptr;
  Quad* quad = nullptr;
};

TEST_F(QuadTest, UntouchedSticksLeaveTheBodyToGravity) {
  build(true);
  axes->setAxis("Vertical", 0.f);
  step();
  EXPECT_EQ(quad->m_Rigidbody.get(), body);
  EXPECT_EQ(quad->m_EulerAngleVelocity, Vector3{});
  EXPECT_LT(angleBetween(body->rotation(), Quaternion::identity()), 1e-4f);
  EXPECT_NEAR(body->velocity().y, -9.81f * 0.02f, 1e-4f);
  EXPECT_EQ(body->velocity().x, 0.f);
  EXPECT_EQ(body->velocity().z, 0.f);
}

TEST_F(QuadTest, EachStickTurnsTheBodyAboutItsOwnAxis) {
  build(false);
  struct Case {
    const char* what;
    bool right;  // which stick
    float x, z;
    Vector3 rates;  // deg/s about body x, y, z
  };
  const Case cases[] = {
      {"right stick up lowers the nose", true, 0.f, 1.f, {3.f, 0.f, 0.f}},
      {"left stick right turns the nose right", false, 1.f, 0.f, {0.f, 3.f, 0.f}},
      {"right stick right lowers the right side", true, 1.f, 0.f, {0.f, 0.f, -3.f}},
  };
  for (const auto& c : cases) {
    body->transform().setRotation(Quaternion::euler(0.f, 30.f, 0.f));
    const Quaternion before = body->rotation();
    test::hold(w, 1, c.right ? static_cast<Component&>(*sticks.right) : *sticks.left, c.x, c.z);
    step();
    w.ui().pointerUp(1, test::stickPoint(*sticks.right, 0.f, 0.f));
    EXPECT_EQ(quad->m_EulerAngleVelocity, c.rates) << c.what;
    // 0.06 degrees per 0.02 s step about the body's own axes (after its yaw of 30): the turn
    // relative to the old rotation has a vector part of sin(0.03 deg) along that axis.
    const Quaternion turn = before.inverse() * body->rotation();
    const float half = std::sin(0.03f * kDegToRad);
    EXPECT_NEAR(turn.x, c.rates.x / 3.f * half, 2e-6f) << c.what;
    EXPECT_NEAR(turn.y, c.rates.y / 3.f * half, 2e-6f) << c.what;
    EXPECT_NEAR(turn.z, c.rates.z / 3.f * half, 2e-6f) << c.what;
  }
}

TEST_F(QuadTest, ThrottlePushesAlongTheBodysUpAxis) {
  build(false);
  axes->setAxis("Vertical", 1.f);  // the throttle never falls back to an axis
  step();
  EXPECT_EQ(body->velocity(), Vector3{});

  test::hold(w, 2, *sticks.left, 0.f, 1.f);  // top: 1.01 x throttleRate
  step();
  EXPECT_NEAR(body->velocity().y, 1.01f * 0.02f, 1e-5f);

  quad->throttleRate = 2.f;
  body->setVelocity({});
  body->transform().setRotation(Quaternion::euler(0.f, 0.f, 90.f));  // right side up: body y is world -x
  step();
  EXPECT_NEAR(body->velocity().x, -2.02f * 0.02f, 1e-5f);
  EXPECT_NEAR(body->velocity().y, 0.f, 1e-5f);
}

TEST_F(QuadTest, WorldVelocityPushesAlongTheBodysOwnHorizontalAxes) {
  build(false);
  body->transform().setRotation(Quaternion::euler(0.f, 90.f, 0.f));  // nose right: body x is world -z
  body->setVelocity({2.f, 0.f, 0.f});
  step();
  // 2 N along the body's x axis besides the (zero) thrust.
  EXPECT_NEAR(body->velocity().x, 2.f, 1e-5f);
  EXPECT_NEAR(body->velocity().z, -2.f * 0.02f, 1e-5f);
}

TEST(MyPlayerTest, TheStickPushesAlongTheWorldsHorizontalPlane) {
  World w;
  w.time().fixedDeltaTime = 0.02f;
  auto axes = std::make_shared<ScriptedInput>();
  w.input().addSource(axes);
  GameObject& canvas = w.createObject("Canvas");
  canvas.addComponent<Canvas>();
  canvas.addComponent<RectTransform>();
  auto& stick = test::addStick<MyJoystick>(w, canvas.transform(), "Stick", {1.f, 0.f}, {-40.f, 40.f});
  Rigidbody& rb = addBody(w, "Ball", false);
  rb.transform().setRotation(Quaternion::euler(0.f, 45.f, 20.f));  // the body's turn plays no part
  auto& player = rb.gameObject().addComponent<MyPlayer>();
  player.speed = 500.f;
  player.joystick = &stick;
  w.runPendingCreation();
  EXPECT_EQ(player.rb.get(), &rb);

  test::hold(w, 1, stick, 1.f, 0.f);
  w.runFrame(1, 0.02f);
  // 1 x 0.02 s x 500 = 10 N along world x for one step of a 1 kg body.
  EXPECT_NEAR(rb.velocity().x, 10.f * 0.02f, 1e-5f);
  EXPECT_NEAR(rb.velocity().y, 0.f, 1e-6f);
  EXPECT_NEAR(rb.velocity().z, 0.f, 1e-6f);

  w.ui().pointerUp(1, test::stickPoint(stick, 1.f, 0.f));
  axes->setAxis("Vertical", -0.5f);
  rb.setVelocity({});
  w.runFrame(1, 0.02f);
  EXPECT_NEAR(rb.velocity().z, -0.5f * 0.02f * 500.f * 0.02f, 1e-5f);
}

}  // namespace
}  // namespace qf
