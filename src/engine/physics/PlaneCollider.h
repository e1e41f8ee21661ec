#pragma once
// The ground: an infinite plane through the object's position (plus `center`) whose normal is the
// object's up axis; everything below it counts as inside. A plane is always static: on an object
// with a Rigidbody it is not part of the body (an error is logged) and takes no part.

#include "engine/physics/Collider.h"

namespace qf {

class PlaneCollider : public Collider {
 public:
  QF_COMPONENT(PlaneCollider)

  ColliderShape shape() const override { return {ColliderShape::Kind::Plane, {}, 0.f}; }
  /// Planes carry no mass.
  float volume() const override { return 0.f; }
  Vector3 unitInertia() const override { return {}; }
};

}  // namespace qf
