#pragma once
// Internal to the physics layer: lets the Bullet side read and write the state a Rigidbody keeps
// between steps without widening the component's public interface.

#include "engine/physics/Rigidbody.h"

namespace qf {

struct PhysicsAccess {
  static Vector3& velocity(Rigidbody& b) { return b.velocity_; }
  static Vector3& angularVelocity(Rigidbody& b) { return b.angularVelocity_; }
  static Vector3& force(Rigidbody& b) { return b.force_; }
  static Vector3& torque(Rigidbody& b) { return b.torque_; }
  /// The inertia as configured; zero when it is derived from the colliders.
  static Vector3 configuredInertia(const Rigidbody& b) { return b.inertiaTensor_; }
  /// The rotation asked for with moveRotation, handed over once.
  static bool takeRotation(Rigidbody& b, Quaternion& out) {
    if (!b.rotationPending_) return false;
    b.rotationPending_ = false;
    out = b.pendingRotation_;
    return true;
  }
  /// Forgets the forces, torques and rotation gathered so far.
  static void clearGathered(Rigidbody& b) {
    b.force_ = {};
    b.torque_ = {};
    b.rotationPending_ = false;
  }
};

}  // namespace qf
