#pragma once
// Base of the collision shapes of a scene object. On an object with a Rigidbody a collider is part
// of that body's shape; on an object without one it is static. A trigger reports overlaps
// (onTriggerEntered / onTriggerLeft on both objects) instead of colliding.

#include "core/math/Vector3.h"
#include "engine/scene/Component.h"

namespace qf {

class Rigidbody;

/// The geometry of a collider in its own frame: centred on Collider::center, along the object's axes.
struct ColliderShape {
  enum class Kind { Box, Sphere, Plane };
  Kind kind = Kind::Box;
  Vector3 size;        ///< Box: full extents (m)
  float radius = 0.f;  ///< Sphere: radius (m)
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  // The physics world rebuilds a collider at the next step after any of these changed; they count
  // their changes so that unchanged static colliders cost nothing per step.
  WatchedValue<bool> isTrigger = false;  ///< overlaps are reported, nothing collides with it
  WatchedValue<Vector3> center;          ///< offset of the shape from the object's origin, object frame (m)
  /// Coulomb friction coefficient. Two touching colliders combine as sqrt(a·b), so equal values
  /// give that value; a body with several colliders uses their mean.
  WatchedValue<float> friction = 0.6f;
  /// Restitution 0..1, combined like friction.
  WatchedValue<float> bounciness = 0.f;

  /// isTrigger, center, friction, bounciness, then the shape's own fields.
  void describe(FieldVisitor& v) override;
  void attach() override;
  void onDestroyed() override;

  /// The Rigidbody on the same object, or nullptr when the collider is static.
  Rigidbody* attachedRigidbody() const;

  /// Current geometry; the physics world rebuilds the collider when it changes.
  virtual ColliderShape shape() const = 0;
  /// Volume (m³); the body's mass is shared among its colliders in proportion to it.
  virtual float volume() const = 0;
  /// Inertia per kilogram about the shape's centre along the object's axes (m²).
  virtual Vector3 unitInertia() const = 0;

 protected:
  /// The shape's fields, listed after the common ones.
  virtual void describeShape(FieldVisitor&) {}
};

}  // namespace qf
