#include "game/flight/PropellerCutOut.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace qf {

void PropellerCutOut::onTriggerEnter(Collider& other) {
  if (other.gameObject().compareTag("Player")) ++enters_;
}

void PropellerCutOut::onTriggerExit(Collider& other) {
  if (other.gameObject().compareTag("Player")) ++exits_;
}

}  // namespace qf
