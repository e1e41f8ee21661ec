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

void CoinPickup::onTriggerEnter(Collider& other) {
  if (taken_ || !other.gameObject().compareTag(playerTag)) return;
  GameObject& reward = required(grant.get(), "CoinPickup.grant (no coin grant template)");
  taken_ = true;
  world().instantiate(reward);
  world().destroy(gameObject());
}

}  // namespace qf
