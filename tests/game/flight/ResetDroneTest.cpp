#include "game/flight/ResetDrone.h"

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qf {
namespace {

// The velocities are cleared before the controller is needed, so a drone that lost its
// controller still stops when the step fails.
TEST(ResetDrone, ADroneWithoutControllerIsStoppedBeforeTheStepFails) {
  World w;
  GameObject& drone = w.createObject("Drone");
  auto& body = drone.addComponent<Rigidbody>();
  auto& reset = drone.addComponent<ResetDrone>();
  w.runPendingCreation();
  body.setVelocity({0.f, 3.f, 0.f});
  body.setAngularVelocity({0.f, 2.f, 0.f});
  EXPECT_THROW(reset.Restart(), MissingReferenceError);
  EXPECT_EQ(body.velocity(), (Vector3{0, 0, 0}));
  EXPECT_EQ(body.angularVelocity(), (Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace qf
