#include "game/flight/PropellerCutOut.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace qf {

void PropellerCutOut::onTriggerEntered(Collider& other) {
  // The zone only looks at who entered: no motor is stopped or started.
  (void)other.gameObject().hasTag("Player");
}

void PropellerCutOut::onTriggerLeft(Collider& other) {
  (void)other.gameObject().hasTag("Player");
}

}  // namespace qf
