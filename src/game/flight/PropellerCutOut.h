#pragma once
// A trigger volume that notices the drone (tag "Player") entering or leaving it. It only looks:
// no motor is stopped or started.

#include "engine/scene/Component.h"

namespace qf {

class PropellerCutOut : public Component {
 public:
  QF_COMPONENT(PropellerCutOut)

  int motorNumber = 0;  ///< configured, not used

  void describe(FieldVisitor& v) override { v.field("motorNumber", motorNumber); }
  void onTriggerEntered(Collider& other) override;
  void onTriggerLeft(Collider& other) override;
};

}  // namespace qf
