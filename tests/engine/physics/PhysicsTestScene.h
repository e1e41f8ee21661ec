#pragma once
// Small scenes for the physics tests: a World stepping at 1 kHz and helpers that build bodies,
// colliders and per-step probes in code.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

namespace qf::test {

/// Runs a function in every physicsStep (before the physics step) of its object.
struct EachStep : Component {
  QF_COMPONENT(EachStep)
  std::function<void(EachStep&)> fn;
  void physicsStep() override {
    if (fn) fn(*this);
  }
};

/// Writes "<object> enter|exit <other object>/<other collider type>" for every trigger report.
struct TriggerLog : Component {
  QF_COMPONENT(TriggerLog)
  std::vector<std::string>* out = nullptr;
  std::function<void(Collider&)> onEnter;
  void onTriggerEntered(Collider& other) override {
    note("enter", other);
    if (onEnter) onEnter(other);
  }
  void onTriggerLeft(Collider& other) override { note("exit", other); }
  void note(const char* what, Collider& other) {
    if (out) {
      out->push_back(gameObject().name() + " " + what + " " + other.gameObject().name() + "/" +
                     other.typeName());
    }
  }
};

/// How far apart two rotations turn the unit axes (≈ the angle between them in radians when small).
/// Unlike angleBetween it keeps its precision for tiny angles.
inline float rotationGap(Quaternion a, Quaternion b) {
  float gap = 0.f;
  for (Vector3 e : {Vector3{1.f, 0.f, 0.f}, Vector3{0.f, 1.f, 0.f}, Vector3{0.f, 0.f, 1.f}}) {
    gap = std::max(gap, (a * e - b * e).length());
  }
  return gap;
}

class PhysicsTest : public testing::Test {
 protected:
  static constexpr float kDt = 0.001f;

  PhysicsTest() { w.time().fixedDeltaTime = kDt; }

  /// A root object at `position` with a Rigidbody of `mass` kg.
  Rigidbody& body(const std::string& name, Vector3 position, float mass = 1.f) {
    GameObject& o = w.createObject(name);
    o.transform().setPosition(position);
    Rigidbody& rb = o.addComponent<Rigidbody>();
    rb.setMass(mass);
    return rb;
  }
  /// A static ground plane through the origin facing up.
  GameObject& ground() {
    GameObject& o = w.createObject("Ground");
    o.addComponent<PlaneCollider>();
    return o;
  }
  EachStep& eachStep(GameObject& o, std::function<void(EachStep&)> fn) {
    EachStep& e = o.addComponent<EachStep>();
    e.fn = std::move(fn);
    return e;
  }
  /// Runs `steps` fixed steps in one frame.
  void run(int steps) { w.runFrame(steps, static_cast<float>(steps) * w.time().fixedDeltaTime); }
  void runSeconds(float seconds) { run(static_cast<int>(seconds / w.time().fixedDeltaTime + 0.5f)); }

  World w;
};

}  // namespace qf::test
