#pragma once
// A view into the scene from its object's pose, looking along the object's forward (z) axis.
// The front end draws through the active camera: the first running object with an enabled Camera.

#include "core/math/Color.h"
#include "engine/scene/Component.h"

namespace qf {

class World;

class Camera final : public Component {
 public:
  QF_COMPONENT(Camera)

  float fieldOfView = 60.f;  ///< vertical field of view (degrees)
  float nearClip = 0.05f;    ///< nearest distance drawn (m)
  float farClip = 2000.f;    ///< farthest distance drawn (m)

  void describe(FieldVisitor& v) override;

  /// The camera the scene is seen through, or nullptr.
  static Camera* active(const World& world);
};

}  // namespace qf
