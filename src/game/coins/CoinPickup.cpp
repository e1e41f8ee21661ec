#include "game/coins/CoinPickup.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qf {

void CoinPickup::describe(FieldVisitor& v) {
  v.reference("grant", grant);
  v.field("playerTag", playerTag);
}

void CoinPickup::onTriggerEntered(Collider& other) {
  if (taken_ || !other.gameObject().hasTag(playerTag)) return;
  GameObject& reward = required(grant.get(), "CoinPickup.grant (no coin grant template)");
  taken_ = true;
  world().copyObject(reward);
  world().destroy(gameObject());
}

}  // namespace qf
