#pragma once
// Placement: `timer` seconds of game time after it is created, puts a copy of `adobject` into the
// scene (a template that carries KQAdmobShowInterstitial gives an interstitial after the delay).
// Leaving the scene first means no copy is made.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class GameObject;

class ShowDelayedInterstitial final : public Component {
 public:
  QF_COMPONENT(ShowDelayedInterstitial)

  Ref<GameObject> adobject;  ///< template copied when the delay has passed
  float timer = 4.f;         ///< delay (s, scaled game time)

  void describe(FieldVisitor& v) override;
  void create() override;

 private:
  Task ShowWithTimer();
};

}  // namespace qf
