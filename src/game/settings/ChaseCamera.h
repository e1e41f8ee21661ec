#pragma once
// Keeps its object behind and above a target, turned with the target's heading, easing toward
// that spot and always looking at the target: the chase view of the drone.

#include "core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class Transform;

class ChaseCamera : public Component {
 public:
  QF_COMPONENT(ChaseCamera)

  Ref<Transform> target;             ///< what is followed; without one the camera stays put
  Vector3 offset{0.f, 0.6f, -1.6f};  ///< spot to hold, in the target's heading frame (m)
  float smoothing = 4.f;             ///< how fast the camera closes on that spot (1/s); 0 never moves
  float lookHeight = 0.1f;           ///< aim this far above the target's origin (m)
  /// Furthest the camera may trail its spot up or down (m): a fast climb or drop drags the camera
  /// along instead of leaving it below, looking up into an empty sky. Negative: no limit.
  float maxHeightLag = 0.4f;

  void describe(FieldVisitor& v) override;
  /// Starts on the spot, so the first frame does not sweep in from the scene origin.
  void create() override;
  void frameStep() override;

  /// Where the camera wants to be for the target's current pose (world frame, m); needs a target.
  Vector3 desiredPosition();

 private:
  void lookAtTarget();
  Vector3 heading_{0.f, 0.f, 1.f};  ///< the target's last well-defined level forward direction
};

}  // namespace qf
