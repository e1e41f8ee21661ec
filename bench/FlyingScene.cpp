#include "FlyingScene.h"

#include <cmath>
#include <string>

#include "core/files/AssetPaths.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneFile.h"
#include "game/GameComponents.h"
#include "game/flight/ControllerManager.h"
#include "game/input/StickDriver.h"
#include "game/services/FirstScene.h"

namespace qf::bench {
namespace {

constexpr float kHoverHeight = 20.f;  ///< (m)

/// Grid points 3 m apart, in rings around the origin, leaving the middle 30 m free.
Vector3 gridPoint(int i, float y) {
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(i + 1)))) + 10;
  const int row = i / side;
  const int col = i % side;
  return {40.f + 3.f * static_cast<float>(col), y, 3.f * static_cast<float>(row) - 30.f};
}

}  // namespace

std::unique_ptr<World> flyingScene(SceneSize size) {
  auto w = std::make_unique<World>();
  registerGameComponents(w->registry());
  registerSceneFiles(*w, assetsDir() / "scenes", [](GameObject& o) {
    if (o.name() == "Drone") o.transform().setPosition({0.f, kHoverHeight, 0.f});
  });
  startRun(*w, "Flight");
  for (int i = 0; i < size.extraStatics; ++i) {
    GameObject& o = w->createObject("Static" + std::to_string(i));
    o.transform().setPosition(gridPoint(i, 0.5f));
    o.addComponent<BoxCollider>();
  }
  for (int i = 0; i < size.extraBodies; ++i) {
    GameObject& o = w->createObject("Body" + std::to_string(i));
    o.transform().setPosition(
        {-40.f - 2.f * static_cast<float>(i % 10), 0.25f, 2.f * static_cast<float>(i / 10)});
    o.addComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    o.addComponent<Rigidbody>().setMass(2.f);
  }
  w->runPendingCreation();
  const auto& controller = *w->find("Drone")->component<ControllerManager>();
  const float hover = (0.4f * 9.81f / controller.throttleMultiplier - 0.01f) * 2.f - 1.f;
  StickDriver sticks(*w);
  sticks.setLeft(0.1f, hover);
  sticks.setRight(0.05f, 0.05f);
  return w;
}

void liftDrone(World& world) {
  GameObject& drone = *world.find("Drone");
  drone.transform().setPosition({0.f, kHoverHeight, 0.f});
  drone.component<Rigidbody>()->setVelocity({});
}

}  // namespace qf::bench
