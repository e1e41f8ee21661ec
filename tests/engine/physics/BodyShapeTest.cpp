// Mass properties that follow from the colliders of a body.

#include <cmath>

#include "engine/physics/PhysicsTestScene.h"

namespace qf::test {
namespace {

using BodyShapeTest = PhysicsTest;

void expectNear(Vector3 actual, Vector3 expected, float relative) {
  EXPECT_NEAR(actual.x, expected.x, relative * expected.x);
  EXPECT_NEAR(actual.y, expected.y, relative * expected.y);
  EXPECT_NEAR(actual.z, expected.z, relative * expected.z);
}

TEST_F(BodyShapeTest, InertiaFollowsTheColliders) {
  Rigidbody& box = body("Box", {}, 2.f);
  box.gameObject().addComponent<BoxCollider>().size = {0.2f, 0.1f, 0.4f};
  expectNear(box.inertiaTensor(), Vector3{0.01f + 0.16f, 0.04f + 0.16f, 0.04f + 0.01f} * (2.f / 12.f), 1e-5f);

  Rigidbody& ball = body("Ball", {}, 5.f);
  ball.gameObject().addComponent<SphereCollider>().radius = 0.3f;
  expectNear(ball.inertiaTensor(), Vector3{1.f, 1.f, 1.f} * (0.4f * 5.f * 0.09f), 1e-5f);

  // Two equal cubes at ±0.5 m on x: each half the mass, moved out by the parallel axes.
  Rigidbody& pair = body("Pair", {}, 2.f);
  for (float side : {-0.5f, 0.5f}) {
    auto& c = pair.gameObject().addComponent<BoxCollider>();
    c.size = {0.2f, 0.2f, 0.2f};
    c.center = {side, 0.f, 0.f};
  }
  const float own = 0.08f / 12.f;
  expectNear(pair.inertiaTensor(), Vector3{own, own + 0.25f, own + 0.25f} * 2.f, 1e-5f);

  // Neither triggers, planes nor a missing collider give a shape: a 0.5 m sphere stands in.
  Rigidbody& bare = body("Bare", {}, 3.f);
  bare.gameObject().addComponent<BoxCollider>().isTrigger = true;
  bare.gameObject().addComponent<PlaneCollider>();
  expectNear(bare.inertiaTensor(), Vector3{0.3f, 0.3f, 0.3f}, 1e-5f);
}

TEST_F(BodyShapeTest, DerivedInertiaDrivesTheSpinUpAndASetTensorReplacesIt) {
  w.physics().setGravity({});
  Rigidbody& rb = body("Plate", {}, 2.f);
  rb.angularDrag = 0.f;
  rb.gameObject().addComponent<BoxCollider>().size = {0.2f, 0.1f, 0.4f};
  eachStep(rb.gameObject(), [&](EachStep&) { rb.addTorque({0.1f, 0.f, 0.f}); });
  w.runPendingCreation();
  run(100);
  const float ix = (0.01f + 0.16f) * 2.f / 12.f;
  EXPECT_NEAR(rb.angularVelocity().x, 0.1f / ix * 0.1f, 1e-3f);
  rb.setAngularVelocity({});
  rb.setInertiaTensor({0.05f, 0.05f, 0.05f});
  EXPECT_EQ(rb.inertiaTensor(), (Vector3{0.05f, 0.05f, 0.05f}));
  run(100);
  EXPECT_NEAR(rb.angularVelocity().x, 0.1f / 0.05f * 0.1f, 1e-4f);
  rb.setInertiaTensor({});
  EXPECT_NEAR(rb.inertiaTensor().x, ix, 1e-6f);
}

TEST_F(BodyShapeTest, MassIsKeptPositiveAndDescribedFieldsAreInOrder) {
  Rigidbody& rb = body("Body", {});
  rb.setMass(0.f);
  EXPECT_GT(rb.mass(), 0.f);
  struct Names : FieldVisitor {
    std::vector<std::string> names;
    void field(const char* n, float&) override { names.push_back(n); }
    void field(const char* n, int&) override { names.push_back(n); }
    void field(const char* n, bool&) override { names.push_back(n); }
    void field(const char* n, std::string&) override { names.push_back(n); }
    void field(const char* n, Vector2&) override { names.push_back(n); }
    void field(const char* n, Vector3&) override { names.push_back(n); }
    void field(const char* n, Vector4&) override { names.push_back(n); }
    void field(const char* n, Quaternion&) override { names.push_back(n); }
    void field(const char* n, Color&) override { names.push_back(n); }
    void enumeration(const char* n, int&, std::span<const char* const>) override { names.push_back(n); }
    void reference(const char* n, RefBase&) override { names.push_back(n); }
    void references(const char* n, RefListBase&) override { names.push_back(n); }
    void nested(const char* n, Describable&) override { names.push_back(n); }
  };
  Names body;
  rb.describe(body);
  EXPECT_EQ(body.names, (std::vector<std::string>{"mass", "drag", "angularDrag", "useGravity", "isKinematic",
                                                  "inertiaTensor"}));
  Names box;
  BoxCollider().describe(box);
  EXPECT_EQ(box.names, (std::vector<std::string>{"isTrigger", "center", "friction", "bounciness", "size"}));
  Names sphere;
  SphereCollider().describe(sphere);
  EXPECT_EQ(sphere.names.back(), "radius");
}

}  // namespace
}  // namespace qf::test
