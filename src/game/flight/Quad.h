#pragma once
// The direct-drive flyer: without flight controller or mixer, the two flight sticks turn the body
// at a fixed rate per unit of deflection about its own axes, and the throttle pushes it along its
// own up axis. Runs in the physics step.
//
// Besides the thrust the body is pushed along its own x and z axes by its world-frame x and z
// velocity taken as newtons; on its own that push grows the speed, so its scenes give the body a
// drag above 1 / mass to keep it in check.

#include "core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class Rigidbody;

class Quad : public Component {
 public:
  QF_COMPONENT(Quad)

  float rate = 3.f;              ///< turning rate per unit of stick deflection (deg/s)
  float throttleRate = 1.f;      ///< force along the body's up axis per unit of throttle (N)
  Ref<Rigidbody> m_Rigidbody;    ///< the body of this object, found at creation
  Vector3 m_EulerAngleVelocity;  ///< turning rates of the last step about body x, y, z (deg/s)

  void describe(FieldVisitor& v) override;
  void create() override;
  void physicsStep() override;
};

}  // namespace qf
