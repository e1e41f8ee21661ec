#pragma once
// Stops the drone where it is on the "Restart" button: clears its velocities and re-aims the
// flight controller's heading at the drone's current heading.

#include "core/math/Quaternion.h"
#include "core/math/Vector3.h"
#include "engine/scene/Component.h"

namespace qf {

class ResetDrone : public Component {
 public:
  QF_COMPONENT(ResetDrone)

  Vector3 initialPosition;     ///< world position at creation (recorded only)
  Quaternion initialRotation;  ///< world rotation at creation (recorded only)

  void create() override;
  void update() override;
  /// Zero velocity and angular velocity, then ControllerManager.resetYawRef(); pose unchanged.
  void Restart();
};

}  // namespace qf
