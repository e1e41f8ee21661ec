// Lifetime of the physics world against the objects registered with it.

#include "engine/physics/PhysicsTestScene.h"

namespace qf::test {
namespace {

using PhysicsWorldTest = PhysicsTest;

TEST_F(PhysicsWorldTest, CanGoFirstWithBodiesAndOverlapsStillRegistered) {
  GameObject& zone = w.createObject("Zone");
  zone.addComponent<BoxCollider>().isTrigger = true;
  Rigidbody& rb = body("Ball", {});
  rb.gameObject().addComponent<SphereCollider>();
  rb.useGravity = false;
  {
    // A second physics world that the components never leave: it must let go of them alone.
    PhysicsWorld other(w);
    other.add(rb);
    for (const auto& c : rb.gameObject().components()) {
      if (auto* col = dynamic_cast<Collider*>(c.get())) other.add(*col);
    }
    other.add(*zone.component<Collider>());
    other.step(kDt);
    other.step(kDt);
  }
  w.runPendingCreation();
  run(2);  // the world's own physics is untouched by the other one
  EXPECT_EQ(rb.position(), Vector3{});
}

TEST_F(PhysicsWorldTest, WorldGoesWhileBodiesOverlapTriggers) {
  auto world = std::make_unique<World>();
  world->physics().setGravity({});
  GameObject& zone = world->createObject("Zone");
  zone.addComponent<BoxCollider>().isTrigger = true;
  zone.addComponent<TriggerLog>();
  GameObject& ball = world->createObject("Ball");
  ball.addComponent<Rigidbody>();
  ball.addComponent<SphereCollider>();
  ball.addComponent<TriggerLog>();
  world->runFrame(3, 0.06f);
  world.reset();  // objects go first, each leaving the physics world it is in
}

TEST_F(PhysicsWorldTest, StepOfNoTimeChangesNothing) {
  Rigidbody& rb = body("Ball", {0.f, 1.f, 0.f});
  rb.addForce({5.f, 0.f, 0.f});
  w.runPendingCreation();
  w.physics().step(0.f);
  EXPECT_EQ(rb.position(), (Vector3{0.f, 1.f, 0.f}));
  EXPECT_EQ(rb.velocity(), Vector3{});
  w.physics().step(kDt);
  EXPECT_NEAR(rb.velocity().x, 5.f * kDt, 1e-6f);  // the force waited for a real step
}

}  // namespace
}  // namespace qf::test
