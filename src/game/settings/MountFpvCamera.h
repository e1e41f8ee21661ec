#pragma once
// Scene glue: at creation, mounts the first-person camera of the CameraSwitch on the same object
// onto the configured drone, so the mounting point is defined once, by CameraSwitch.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class GameObject;

class MountFpvCamera : public Component {
 public:
  QF_COMPONENT(MountFpvCamera)

  Ref<GameObject> drone;  ///< the drone the first-person camera rides on

  void describe(FieldVisitor& v) override;
  /// Calls CameraSwitch::AttachToTarget(drone); a missing drone or CameraSwitch is reported.
  void create() override;
};

}  // namespace qf
