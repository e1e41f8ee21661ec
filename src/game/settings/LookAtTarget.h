#pragma once
// Turns its object each frame so that its forward (z) axis points at a target: the fixed
// line-of-sight view of a pilot standing on the ground.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class Transform;

class LookAtTarget : public Component {
 public:
  QF_COMPONENT(LookAtTarget)

  Ref<Transform> target;  ///< what is watched; without one the object keeps its rotation

  void describe(FieldVisitor& v) override;
  void create() override { frameStep(); }
  void frameStep() override;
};

}  // namespace qf
