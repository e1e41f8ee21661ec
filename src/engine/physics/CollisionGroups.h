#pragma once
// Internal to the physics layer: which kinds of collision objects may meet in the broadphase.
// Static colliders never meet each other; triggers on static objects only see bodies and the
// triggers of bodies; a kinematic body ignores static colliders.

namespace qf::collision {

constexpr int kBody = 1;           ///< dynamic and kinematic bodies
constexpr int kStatic = 2;         ///< solid colliders of objects without a Rigidbody
constexpr int kStaticTrigger = 4;  ///< triggers of objects without a Rigidbody
constexpr int kBodyTrigger = 8;    ///< triggers that move with a body

constexpr int kBodyMask = kBody | kStatic | kStaticTrigger | kBodyTrigger;
constexpr int kKinematicMask = kBody | kStaticTrigger | kBodyTrigger;
constexpr int kStaticMask = kBody | kBodyTrigger;
constexpr int kStaticTriggerMask = kBody | kBodyTrigger;
constexpr int kBodyTriggerMask = kBody | kStatic | kStaticTrigger | kBodyTrigger;

}  // namespace qf::collision
