#include "game/services/IntroSceneTimer.h"

#include "engine/scene/World.h"
#include "game/services/FirstScene.h"

namespace qf {

void IntroSceneTimer::describe(FieldVisitor& v) {
  v.field("nextScene", nextScene);
  v.field("seconds", seconds);
}

void IntroSceneTimer::create() {
  startTask(leave());
}

Task IntroSceneTimer::leave() {
  co_await WaitSeconds{seconds};
  if (introMayMoveOn(world())) world().loadScene(nextScene);
}

}  // namespace qf
