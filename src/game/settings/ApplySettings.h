#pragma once
// Placed on a drone: hands the run-wide throttle rate and sensitivity of GameManager to the
// drone's ControllerManager once, when the drone starts.
//
// Start order: ControllerManager applies the stored options-panel entries "tiltSensitivity" and
// "yawSensitivity" to the same sensitivity fields in its create(), and GameManager loads its
// values in its create(); the order of create() calls within a scene is not fixed. ApplySettings
// therefore acts in the late creation step, after every create() of its scene: the GameManager of
// the same scene has loaded, and its values win over the stored panel entries at start. The panel
// entries take over again at the next options-panel change (which reloads them all).

#include "engine/scene/Component.h"

namespace qf {

class ApplySettings final : public Component {
 public:
  QF_COMPONENT(ApplySettings)

  /// Roll, pitch and yaw sensitivity <- GameManager::instance->sensitivity, throttleMultiplier <-
  /// its throttlerate. Without a started GameManager the controller is left as it is.
  void lateCreate() override;
};

}  // namespace qf
