#include "game/settings/LookAtTarget.h"

#include "engine/scene/GameObject.h"
#include "game/services/Rotations.h"

namespace qf {

void LookAtTarget::describe(FieldVisitor& v) {
  v.reference("target", target);
}

void LookAtTarget::frameStep() {
  if (!target) return;
  const Vector3 towards = target->position() - transform().position();
  // With the target exactly on the spot there is no direction to look in; keep the last one.
  if (towards.sqrLength() > 1e-8f) transform().setRotation(lookRotation(towards, Vector3::up()));
}

}  // namespace qf
