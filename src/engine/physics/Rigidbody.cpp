#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qf {
namespace {

constexpr float kMinMass = 1e-6f;
/// Inertia per kilogram of the fallback shape, a solid sphere of radius 0.5 m.
constexpr float kFallbackUnitInertia = 0.4f * 0.5f * 0.5f;

}  // namespace

void Rigidbody::describe(FieldVisitor& v) {
  v.field("mass", mass_);
  v.field("drag", drag);
  v.field("angularDrag", angularDrag);
  v.field("useGravity", useGravity);
  v.field("isKinematic", isKinematic);
  v.field("inertiaTensor", inertiaTensor_);
}

void Rigidbody::attach() {
  world().physics().add(*this);
}
void Rigidbody::onDestroyed() {
  world().physics().remove(*this);
}

void Rigidbody::setMass(float kg) {
  mass_ = std::max(kg, kMinMass);
}

Vector3 Rigidbody::inertiaTensor() const {
  if (inertiaTensor_ != Vector3{}) return inertiaTensor_;
  const float m = std::max(mass_, kMinMass);
  float totalVolume = 0.f;
  for (const auto& c : gameObject().components()) {
    const auto* col = dynamic_cast<const Collider*>(c.get());
    if (col && col->enabled && !col->isTrigger) totalVolume += col->volume();
  }
  if (!(totalVolume > 0.f)) return Vector3{1.f, 1.f, 1.f} * (kFallbackUnitInertia * m);
  Vector3 inertia;
  for (const auto& c : gameObject().components()) {
    const auto* col = dynamic_cast<const Collider*>(c.get());
    if (!col || !col->enabled || col->isTrigger || !(col->volume() > 0.f)) continue;
    const float share = m * col->volume() / totalVolume;
    const Vector3 d = col->center;
    // Parallel axes: only the diagonal is kept, the body's axes are taken as principal.
    const Vector3 offset{d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y};
    inertia += (col->unitInertia() + offset) * share;
  }
  return inertia;
}

void Rigidbody::addRelativeForce(Vector3 force) {
  force_ += rotation() * force;
}
void Rigidbody::addRelativeTorque(Vector3 torque) {
  torque_ += rotation() * torque;
}

void Rigidbody::moveRotation(Quaternion rotation) {
  rotationPending_ = true;
  pendingRotation_ = rotation;
}

Vector3 Rigidbody::position() const {
  return transform().position();
}
Quaternion Rigidbody::rotation() const {
  return transform().rotation();
}

}  // namespace qf
