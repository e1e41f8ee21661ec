#pragma once
// Shows the Indonesian or the English variant of a piece of interface, chosen once at creation;
// a later language change shows only when the scene is loaded again.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class GameObject;

class Switcher : public Component {
 public:
  QF_COMPONENT(Switcher)

  Ref<GameObject> idel;  ///< the Indonesian variant
  Ref<GameObject> enel;  ///< the English variant

  void describe(FieldVisitor& v) override;
  void create() override;
};

}  // namespace qf
