#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace qf {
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

}  // namespace qf
