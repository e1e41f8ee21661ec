#include "game/GameComponents.h"

#include "engine/EngineComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/feedback/AeroplanePropellerAnimator.h"
#include "game/feedback/Rotator.h"
#include "game/feedback/UIHorizontalIndicator.h"
#include "game/flight/ControllerManager.h"
#include "game/flight/Dbg.h"
#include "game/flight/PropellerCutOut.h"
#include "game/flight/PropellersController.h"
#include "game/flight/ResetDrone.h"
#include "game/input/RCJoystick.h"
#include "game/input/RCThrottle.h"
#include "game/settings/ApplySettings.h"
#include "game/settings/CameraSwitch.h"
#include "game/settings/ChaseCamera.h"
#include "game/settings/DroneStyle.h"
#include "game/settings/GameManager.h"
#include "game/settings/GameSettings.h"
#include "game/settings/LookAtTarget.h"
#include "game/settings/OptionsMenuController.h"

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
  r.add<AeroplanePropellerAnimator>();
  r.add<Rotator>();
  r.add<UIHorizontalIndicator>();
  r.add<CameraSwitch>();
  r.add<ChaseCamera>();
  r.add<LookAtTarget>();
  r.add<OptionsMenuController>();
  r.add<GameManager>();
  r.add<GameSettings>();
  r.add<ApplySettings>();
  r.add<DroneStyle>();
}

}  // namespace qf
