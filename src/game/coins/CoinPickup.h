#pragma once
// A coin pickup: a trigger volume that, when the player's drone (tag "Player") first enters it,
// copies its grant (an object carrying GotVelmoxCoin, which pays at its creation) into the scene
// and removes itself.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class GameObject;

class CoinPickup : public Component {
 public:
  QF_COMPONENT(CoinPickup)

  Ref<GameObject> grant;             ///< template carrying GotVelmoxCoin
  std::string playerTag = "Player";  ///< tag of the objects that collect it

  void describe(FieldVisitor& v) override;
  void onTriggerEntered(Collider& other) override;

 private:
  bool taken_ = false;  ///< several colliders of the drone may enter in one step
};

}  // namespace qf
