#include "game/services/VelmoxEnemyMover.h"

#include <algorithm>

#include "core/log/Log.h"
#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/services/Rotations.h"
#include "game/settings/GameManager.h"

namespace qf {

void VelmoxEnemyMover::describe(FieldVisitor& v) {
  v.field("Target", Target);
  v.field("Speed", Speed);
  v.field("OrSpeed", OrSpeed);
  v.field("WaitTime", WaitTime);
  v.field("MinDistanceToPlayer", MinDistanceToPlayer);
}

void VelmoxEnemyMover::create() {
  PlayerExists = false;
  startTask(StartMoving());
}

Task VelmoxEnemyMover::StartMoving() {
  co_await WaitSeconds{WaitTime};
  if (GameObject* quarry = world().find(Target)) {
    Player = quarry;
    PlayerExists = true;
  }
}

void VelmoxEnemyMover::frameStep() {
  if (!PlayerExists) return;
  GameObject* quarry = Player.get();
  if (!quarry) {
    // The quarry was removed after it was found: there is nothing left to chase.
    PlayerExists = false;
    log::info("VelmoxEnemyMover \"" + gameObject().name() + "\": its quarry \"" + Target + "\" is gone");
    return;
  }
  if (!required(GameManager::instance, "GameManager.instance (no scene-settings holder)").isrunning) return;

  Transform& self = transform();
  const Vector3 here = self.position();
  const Vector3 toQuarry = quarry->transform().position() - here;
  if (!(toQuarry.length() < MinDistanceToPlayer)) return;

  const float dt = world().time().deltaTime;
  // Standing exactly on the quarry gives no direction to look along; keep the current heading.
  const Quaternion aim = toQuarry.sqrLength() > 0.f ? lookRotation(toQuarry) : self.rotation();
  const Quaternion turned = slerp(self.rotation(), aim, std::min(OrSpeed * dt, 1.f));
  self.setRotation(turned);
  self.setPosition(here + turned * Vector3{0.f, 0.f, 1.f} * (Speed * dt));
}

}  // namespace qf
