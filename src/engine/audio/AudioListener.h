#pragma once
// The ear of the scene. The listener is the first running object with an enabled AudioListener;
// without one, the active camera's object (Camera::active); without a camera, the world origin
// facing forward.

#include "engine/scene/Component.h"

namespace qf {

class GameObject;

class AudioListener final : public Component {
 public:
  QF_COMPONENT(AudioListener)

  /// The object the scene is heard from, or nullptr (then the origin).
  static GameObject* active(const World& world);
};

}  // namespace qf
