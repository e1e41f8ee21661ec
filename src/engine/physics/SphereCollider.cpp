#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace qf {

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
