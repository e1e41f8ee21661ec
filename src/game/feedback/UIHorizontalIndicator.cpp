#include "game/feedback/UIHorizontalIndicator.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qf {

void UIHorizontalIndicator::frameStep() {
  const GameObject* player = world().findByTag("Player");
  if (!player) return;
  const float roll = player->transform().localEulerAngles().z;
  transform().setLocalEulerAngles({0.f, 0.f, -roll});
}

}  // namespace qf
