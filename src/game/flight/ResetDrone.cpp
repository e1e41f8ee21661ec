#include "game/flight/ResetDrone.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/flight/ControllerManager.h"
#include "game/input/RCThrottle.h"

namespace qf {

void ResetDrone::create() {
  initialPosition = transform().position();
  initialRotation = transform().rotation();
}

void ResetDrone::frameStep() {
  if (world().input().getButtonDown("Restart")) Restart();
  if (world().input().getButtonDown("BackToPad")) BackToPad();
}

void ResetDrone::Restart() {
  Rigidbody& body = required(component<Rigidbody>(), "ResetDrone: the drone has no Rigidbody");
  body.setVelocity({});
  body.setAngularVelocity({});
  // Looked up only now: a drone without a controller is still stopped before the step fails.
  required(component<ControllerManager>(), "ResetDrone: the drone has no ControllerManager").resetYawRef();
}

void ResetDrone::BackToPad() {
  transform().setPosition(initialPosition);
  transform().setRotation(initialRotation);
  if (RCThrottle* throttle = RCThrottle::instance.get()) throttle->toIdle();
  // Last, so the heading reference follows the restored rotation.
  Restart();
}

}  // namespace qf
