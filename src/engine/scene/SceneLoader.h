#pragma once
// Loads a scene by name for buttons and other events of a scene file:
//   { "target": "Menu", "component": "SceneLoader", "method": "loadScene", "argument": "Flight" }
// The load happens one frame later, so the widget whose event asked for it is never destroyed
// while its handler runs.

#include <string>

#include "engine/scene/Component.h"

namespace qf {

class SceneLoader final : public Component {
 public:
  QF_COMPONENT(SceneLoader)

  void describeOperations(OperationVisitor& v) override;

  /// Replaces the active scene with the registered scene `name` at the end of the next frame.
  void loadScene(const std::string& name);
};

}  // namespace qf
