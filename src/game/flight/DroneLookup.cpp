#include "game/flight/DroneLookup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/flight/ControllerManager.h"

namespace qf {

ControllerManager* findFlightController(World& world) {
  for (GameObject* o : world.objects()) {
    if (auto* c = o->component<ControllerManager>()) return c;
  }
  return nullptr;
}

}  // namespace qf
