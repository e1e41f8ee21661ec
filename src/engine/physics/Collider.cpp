#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qf {

void Collider::describe(FieldVisitor& v) {
  v.field("isTrigger", isTrigger);
  v.field("center", center);
  v.field("friction", friction);
  v.field("bounciness", bounciness);
  describeShape(v);
}

void Collider::attach() {
  world().physics().add(*this);
}
void Collider::onDestroy() {
  world().physics().remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  return getComponent<Rigidbody>();
}

namespace {
Vector3 magnitude(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
}  // namespace

ColliderShape BoxCollider::shape() const {
  return {ColliderShape::Kind::Box, magnitude(size), 0.f};
}

float BoxCollider::volume() const {
  const Vector3 s = magnitude(size);
  return s.x * s.y * s.z;
}

Vector3 BoxCollider::unitInertia() const {
  const Vector3 s = magnitude(size);
  return Vector3{s.y * s.y + s.z * s.z, s.x * s.x + s.z * s.z, s.x * s.x + s.y * s.y} / 12.f;
}

ColliderShape SphereCollider::shape() const {
  return {ColliderShape::Kind::Sphere, {}, std::fabs(radius)};
}

float SphereCollider::volume() const {
  const float r = std::fabs(radius);
  return 4.f / 3.f * 3.14159265f * r * r * r;
}

Vector3 SphereCollider::unitInertia() const {
  const float i = 0.4f * radius * radius;
  return {i, i, i};
}

}  // namespace qf
