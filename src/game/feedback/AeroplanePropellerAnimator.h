#pragma once
// Spins the drone's four propeller models about their own up axes at a rate proportional to each
// motor's signed speed, so the sign shows the direction of spin. Visual only.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class PropellersController;
class Transform;

class AeroplanePropellerAnimator : public Component {
 public:
  QF_COMPONENT(AeroplanePropellerAnimator)

  /// Spin scale: with the factor 0.001 of the update, 0.3768 degrees per second per RPM.
  static constexpr float k_RpmToDps = 376.8f;

  RefList<Transform> m_PropellorModel;   ///< the propeller models, entry i turning with motor i (0..3)
  Ref<PropellersController> propellers;  ///< the propulsion model on the same object, found early

  void describe(FieldVisitor& v) override;
  /// Finds the propulsion model before ordinary creation steps run.
  void earlyCreate() override;
  /// Turns models 0..3 by getRPM(i) * 0.001 * deltaTime * k_RpmToDps degrees about their local y.
  void frameStep() override;
};

}  // namespace qf
