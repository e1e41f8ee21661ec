#include "game/services/FirstScene.h"

#include "engine/scene/World.h"

namespace qf {

void startRun(World& world, const std::string& scene) {
  if (scene != kFirstScene && world.hasScene(kFirstScene)) world.loadSceneNow(kFirstScene);
  world.loadSceneNow(scene);
}

bool introMayMoveOn(const World& world) {
  return world.activeSceneName() == kFirstScene;
}

}  // namespace qf
