#include "game/settings/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/services/Rotations.h"

namespace qf {

void ChaseCamera::describe(FieldVisitor& v) {
  v.reference("target", target);
  v.field("offset", offset);
  v.field("smoothing", smoothing);
  v.field("lookHeight", lookHeight);
  v.field("maxHeightLag", maxHeightLag);
}

Vector3 ChaseCamera::desiredPosition() {
  const Transform& t = *target;
  // Only the heading turns the offset: a chase view that rolled and pitched with the drone would
  // make the pilot as dizzy as the drone. A nose pointing straight up or down has no heading; the
  // last one is kept then.
  Vector3 forward = t.transformDirection({0.f, 0.f, 1.f});
  forward.y = 0.f;
  if (forward.sqrLength() > 1e-6f) heading_ = normalized(forward);
  const Vector3 right{heading_.z, 0.f, -heading_.x};
  return t.position() + right * offset.x + Vector3::up() * offset.y + heading_ * offset.z;
}

void ChaseCamera::create() {
  if (!target) return;
  transform().setPosition(desiredPosition());
  lookAtTarget();
}

void ChaseCamera::frameStep() {
  if (!target) return;
  // Exponential easing: the same feel at any frame rate.
  const float dt = world().time().deltaTime;
  const float blend = 1.f - std::exp(-smoothing * dt);
  const Vector3 here = transform().position();
  const Vector3 spot = desiredPosition();
  Vector3 next = here + (spot - here) * blend;
  if (maxHeightLag >= 0.f) next.y = std::clamp(next.y, spot.y - maxHeightLag, spot.y + maxHeightLag);
  transform().setPosition(next);
  lookAtTarget();
}

void ChaseCamera::lookAtTarget() {
  const Vector3 aim = target->position() + Vector3::up() * lookHeight;
  const Vector3 towards = aim - transform().position();
  if (towards.sqrLength() > 1e-8f) transform().setRotation(lookRotation(towards));
}

}  // namespace qf
