#include "game/flight/MyPlayer.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Errors.h"
#include "engine/scene/World.h"
#include "game/input/MyJoystick.h"

namespace qf {

void MyPlayer::describe(FieldVisitor& v) {
  v.field("speed", speed);
  v.reference("joystick", joystick);
}

void MyPlayer::create() {
  rb = component<Rigidbody>();
}

void MyPlayer::physicsStep() {
  const MyJoystick& stick = required(joystick.get(), "MyPlayer.joystick");
  Rigidbody& body = required(rb.get(), "MyPlayer.rb (the object has no Rigidbody)");
  const float h = stick.Horizontal();
  const float v = stick.Vertical();
  const float dt = world().time().fixedDeltaTime;
  body.addForce({h * dt * speed, 0.f, v * dt * speed});
}

}  // namespace qf
