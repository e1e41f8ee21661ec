#pragma once
// Raises onStart once, when its scene (or the copy it belongs to) has been created: the place for
// a scene to call operations at start, e.g. to hand the drone to a panel.

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace qf {

class StartEvent final : public Component {
 public:
  QF_COMPONENT(StartEvent)

  Event<> onStart;  ///< raised in the late creation step, after every create() of the batch

  void describe(FieldVisitor& v) override { v.event("onStart", onStart); }
  void lateCreate() override { onStart.invoke(); }
};

}  // namespace qf
