#pragma once
// Turns its object steadily about its own z axis at a speed drawn at random when it starts, so
// that several decorations never turn in step.

#include "engine/scene/Component.h"

namespace qf {

class Rotator : public Component {
 public:
  QF_COMPONENT(Rotator)

  float rSpeed = 0.f;  ///< turn per frame (degrees), drawn from 0.7..1.4 at creation

  void describe(FieldVisitor& v) override;
  /// Draws rSpeed from the process-wide random source, replacing any configured value.
  void create() override;
  /// Turns by rSpeed degrees about the local z axis: per frame, not scaled by the frame time.
  void frameStep() override;
};

}  // namespace qf
