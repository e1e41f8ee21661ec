#pragma once
// A body pushed across the world's horizontal plane by the single stick MyJoystick: each physics
// step a world-frame force of (h, 0, v) x step length x speed.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class Rigidbody;
class MyJoystick;

class MyPlayer : public Component {
 public:
  QF_COMPONENT(MyPlayer)

  float speed = 0.f;         ///< force scale (N per unit of stick per second of step), scene value
  Ref<Rigidbody> rb;         ///< the body of this object, found at creation
  Ref<MyJoystick> joystick;  ///< the stick that drives it, scene value

  void describe(FieldVisitor& v) override;
  void create() override;
  void physicsStep() override;
};

}  // namespace qf
