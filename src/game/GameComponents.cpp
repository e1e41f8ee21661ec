#include "game/GameComponents.h"

#include "engine/EngineComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/flight/ControllerManager.h"
#include "game/flight/Dbg.h"
#include "game/flight/PropellerCutOut.h"
#include "game/flight/PropellersController.h"
#include "game/flight/ResetDrone.h"
#include "game/input/RCJoystick.h"
#include "game/input/RCThrottle.h"

namespace qf {

void registerGameComponents(ComponentRegistry& r) {
  registerEngineComponents(r);
  r.add<ControllerManager>();
  r.add<Dbg>();
  r.add<PropellerCutOut>();
  r.add<PropellersController>();
  r.add<ResetDrone>();
  r.add<RCJoystick>();
  r.add<RCThrottle>();
}

}  // namespace qf
