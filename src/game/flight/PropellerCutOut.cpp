#include "game/flight/PropellerCutOut.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace qf {

void PropellerCutOut::onTriggerEnter(Collider& other) {
  // The zone only looks at who entered: no motor is stopped or started.
  (void)other.gameObject().compareTag("Player");
}

void PropellerCutOut::onTriggerExit(Collider& other) {
  (void)other.gameObject().compareTag("Player");
}

}  // namespace qf
