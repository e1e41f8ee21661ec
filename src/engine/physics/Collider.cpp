#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qf {

void Collider::describe(FieldVisitor& v) {
  v.field("isTrigger", isTrigger.writable());
  v.field("center", center.writable());
  v.field("friction", friction.writable());
  v.field("bounciness", bounciness.writable());
  describeShape(v);
}

void Collider::attach() {
  world().physics().add(*this);
}
void Collider::onDestroyed() {
  world().physics().remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  return component<Rigidbody>();
}

}  // namespace qf
