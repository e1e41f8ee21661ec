#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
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

}  // namespace qf
