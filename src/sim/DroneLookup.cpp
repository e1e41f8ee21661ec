#include "sim/DroneLookup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/flight/ControllerManager.h"

namespace qf::sim {

bool isDrone(const GameObject& o) {
  return o.component<ControllerManager>() != nullptr;
}

GameObject* findDrone(World& world) {
  for (GameObject* o : world.objects()) {
    if (isDrone(*o)) return o;
  }
  return world.findByTag("Player");
}

}  // namespace qf::sim
