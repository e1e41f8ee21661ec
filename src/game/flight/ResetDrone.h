#pragma once
// Stops the drone where it is on the "Restart" button: clears its velocities and re-aims the
// flight controller's heading at the drone's current heading. "BackToPad" also puts it back where
// it started, level and still, with the throttle at idle.

#include "core/math/Quaternion.h"
#include "core/math/Vector3.h"
#include "engine/scene/Component.h"

namespace qf {

class ResetDrone : public Component {
 public:
  QF_COMPONENT(ResetDrone)

  Vector3 initialPosition;     ///< world position at creation (where BackToPad returns)
  Quaternion initialRotation;  ///< world rotation at creation (the pose BackToPad restores)

  void create() override;
  void frameStep() override;
  /// Zero velocity and angular velocity, then ControllerManager.resetYawRef(); pose unchanged.
  void Restart();
  /// The pose of creation, zero velocities, the heading reference re-aimed and the throttle stick
  /// (when the scene has one) at idle, so the drone stays on its pad.
  void BackToPad();
};

}  // namespace qf
