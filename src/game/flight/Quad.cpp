#include "game/flight/Quad.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Errors.h"
#include "engine/scene/World.h"
#include "game/input/RCJoystick.h"
#include "game/input/RCThrottle.h"

namespace qf {

void Quad::describe(FieldVisitor& v) {
  v.field("rate", rate);
  v.field("throttleRate", throttleRate);
}

void Quad::create() {
  m_Rigidbody = component<Rigidbody>();
}

void Quad::physicsStep() {
  const RCJoystick& right = required(RCJoystick::instance.get(), "RCJoystick.instance");
  const RCThrottle& left = required(RCThrottle::instance.get(), "RCThrottle.instance");
  Rigidbody& body = required(m_Rigidbody.get(), "Quad.m_Rigidbody (the object has no Rigidbody)");

  // Right stick up lowers the nose (+x), left stick right turns the nose right (+y), right stick
  // right lowers the right side (-z).
  const float pitch = right.Vertical() * rate;
  const float yaw = left.Horizontal() * rate;
  const float roll = -(right.Horizontal() * rate);
  m_EulerAngleVelocity = {pitch, yaw, roll};
  const Quaternion delta = Quaternion::euler(m_EulerAngleVelocity * world().time().fixedDeltaTime);
  body.moveRotation(body.rotation() * delta);

  const float thrust = throttleRate * RCThrottle::throttleOf(left.inputVector.z);
  const Vector3 v = body.velocity();
  body.addRelativeForce({v.x, thrust, v.z});
}

}  // namespace qf
