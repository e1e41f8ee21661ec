#include "game/flight/ResetDrone.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/flight/ControllerManager.h"

namespace qf {

void ResetDrone::create() {
  initialPosition = transform().position();
  initialRotation = transform().rotation();
}

void ResetDrone::update() {
  if (world().input().getButtonDown("Restart")) Restart();
}

void ResetDrone::Restart() {
  Rigidbody& body = required(getComponent<Rigidbody>(), "ResetDrone: the drone has no Rigidbody");
  body.setVelocity({});
  body.setAngularVelocity({});
  // Looked up only now: a drone without a controller is still stopped before the step fails.
  required(getComponent<ControllerManager>(), "ResetDrone: the drone has no ControllerManager").resetYawRef();
}

}  // namespace qf
