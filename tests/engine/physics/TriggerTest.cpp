// Trigger reports: who is told, when, how often, and what happens around destroyed or inactive objects.

#include <stdexcept>

#include "core/log/Log.h"
#include "engine/physics/PhysicsTestScene.h"

namespace qf::test {
namespace {

/// Throws from its trigger hook.
struct Thrower : Component {
  QF_COMPONENT(Thrower)
  void onTriggerEntered(Collider&) override { throw std::runtime_error("zone broke"); }
};

class TriggerTest : public PhysicsTest {
 protected:
  /// A static 1 m trigger cube centred at `position`, logging into `log`.
  BoxCollider& zone(Vector3 position, const std::string& name = "Zone") {
    GameObject& o = w.createObject(name);
    o.transform().setPosition(position);
    auto& box = o.addComponent<BoxCollider>();
    box.isTrigger = true;
    o.addComponent<TriggerLog>().out = &log;
    return box;
  }
  /// A body with a 0.1 m sphere collider, logging into `log`.
  Rigidbody& ball(Vector3 position, const std::string& name = "Ball") {
    Rigidbody& rb = body(name, position);
    rb.gameObject().addComponent<SphereCollider>().radius = 0.1f;
    rb.gameObject().addComponent<TriggerLog>().out = &log;
    return rb;
  }
  std::vector<std::string> log;
};

TEST_F(TriggerTest, BallFallingThroughAZoneEntersAndLeavesOnce) {
  BoxCollider& box = zone({});
  Rigidbody& rb = ball({0.f, 2.f, 0.f});
  std::int64_t enteredAt = -1;
  box.component<TriggerLog>()->onEnter = [&](Collider&) { enteredAt = w.time().fixedStepCount; };
  w.runPendingCreation();
  run(1500);
  EXPECT_EQ(log, (std::vector<std::string>{"Zone enter Ball/SphereCollider", "Ball enter Zone/BoxCollider",
                                           "Zone exit Ball/SphereCollider", "Ball exit Zone/BoxCollider"}));
  // The ball's bottom reaches the zone's top (centre at 0.6 m) after k steps, k(k+1)·g·dt²/2 = 1.4 m.
  EXPECT_NEAR(static_cast<double>(enteredAt), 534.0, 3.0);
  // A trigger does not push back: the ball fell freely all the way.
  EXPECT_NEAR(rb.velocity().y, -9.81f * 1.5f, 2e-3f);
}

TEST_F(TriggerTest, StaticCollidersNeverReportToEachOther) {
  ground();
  zone({0.f, 0.f, 0.f}, "Zone");
  zone({0.2f, 0.f, 0.f}, "Overlapping");
  GameObject& wall = w.createObject("Wall");
  wall.addComponent<BoxCollider>();
  wall.addComponent<TriggerLog>().out = &log;
  w.runPendingCreation();
  run(20);
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, TriggerOfABodyReportsStaticColliders) {
  GameObject& wall = w.createObject("Wall");
  wall.addComponent<BoxCollider>();
  wall.addComponent<TriggerLog>().out = &log;
  Rigidbody& probe = body("Probe", {0.f, 1.5f, 0.f});
  probe.gameObject().addComponent<SphereCollider>().isTrigger = true;
  probe.gameObject().addComponent<TriggerLog>().out = &log;
  w.runPendingCreation();
  run(1500);
  // Only a trigger: it falls through the wall and tells both sides on the way in and out.
  EXPECT_EQ(log, (std::vector<std::string>{"Wall enter Probe/SphereCollider", "Probe enter Wall/BoxCollider",
                                           "Wall exit Probe/SphereCollider", "Probe exit Wall/BoxCollider"}));
}

TEST_F(TriggerTest, OtherIsTheColliderOfTheBodyThatOverlaps) {
  zone({0.f, 0.f, 3.f});
  Rigidbody& rb = body("Boom", {0.f, 1.5f, 0.f});
  rb.gameObject().addComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
  auto& tip = rb.gameObject().addComponent<SphereCollider>();
  tip.radius = 0.1f;
  tip.center = {0.f, 0.f, 3.f};
  w.runPendingCreation();
  run(1500);
  EXPECT_EQ(log,
            (std::vector<std::string>{"Zone enter Boom/SphereCollider", "Zone exit Boom/SphereCollider"}));
}

TEST_F(TriggerTest, ThrowingHookIsLoggedAndTheOthersStillHear) {
  ScopedLogCapture capture;
  BoxCollider& box = zone({});
  box.gameObject().addComponent<Thrower>();
  zone({0.f, 0.f, 0.f}, "Second").gameObject().addComponent<Thrower>();
  w.physics().setGravity({});
  ball({});
  w.runPendingCreation();
  run(2);
  EXPECT_EQ(capture.sink().count(LogLevel::Error, "zone broke"), 2);
  EXPECT_EQ(log,
            (std::vector<std::string>{"Zone enter Ball/SphereCollider", "Ball enter Zone/BoxCollider",
                                      "Second enter Ball/SphereCollider", "Ball enter Second/BoxCollider"}));
}

TEST_F(TriggerTest, DeactivatedOrDisabledSideCountsAsLeft) {
  BoxCollider& box = zone({});
  w.physics().setGravity({});
  Rigidbody& rb = ball({});
  w.runPendingCreation();
  run(2);
  ASSERT_EQ(log.size(), 2u);
  log.clear();
  rb.gameObject().setActive(false);
  run(2);
  // The inactive ball hears nothing; the zone hears it leave.
  EXPECT_EQ(log, (std::vector<std::string>{"Zone exit Ball/SphereCollider"}));
  log.clear();
  rb.gameObject().setActive(true);
  run(2);
  EXPECT_EQ(log, (std::vector<std::string>{"Zone enter Ball/SphereCollider", "Ball enter Zone/BoxCollider"}));
  log.clear();
  box.enabled = false;
  run(2);
  EXPECT_EQ(log, (std::vector<std::string>{"Zone exit Ball/SphereCollider", "Ball exit Zone/BoxCollider"}));
}

TEST_F(TriggerTest, DestroyedSideIsForgottenWithoutFurtherCalls) {
  BoxCollider& box = zone({});
  box.component<TriggerLog>()->onEnter = [&](Collider& other) { w.destroy(other.gameObject()); };
  w.physics().setGravity({});
  ball({});
  w.runPendingCreation();
  run(3);
  // The ball was destroyed by the zone's hook: it hears nothing more, and no exit is reported.
  EXPECT_EQ(log, (std::vector<std::string>{"Zone enter Ball/SphereCollider"}));
  EXPECT_EQ(w.find("Ball"), nullptr);
  ball({}, "Second");
  run(3);
  EXPECT_EQ(log,
            (std::vector<std::string>{"Zone enter Ball/SphereCollider", "Zone enter Second/SphereCollider"}));
  // And the zone itself may go while something overlaps it.
  box.component<TriggerLog>()->onEnter = nullptr;
  ball({}, "Third");
  run(2);
  w.destroy(box.gameObject());
  run(3);
  EXPECT_EQ(log.back(), "Third enter Zone/BoxCollider");
}

TEST_F(TriggerTest, ATriggerIgnoresTheCollidersOfItsOwnObject) {
  w.physics().setGravity({});
  Rigidbody& rb = ball({});
  rb.gameObject().addComponent<BoxCollider>().isTrigger = true;
  w.runPendingCreation();
  run(5);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace qf::test
