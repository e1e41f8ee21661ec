#pragma once
// The ghost drone: while a lap runs, its model flies the best lap's path at the same lap time, so
// the pilot races it. The model (a translucent copy of the drone) is shown only then.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class RaceCourse;
class GameObject;

class RaceGhost : public Component {
 public:
  QF_COMPONENT(RaceGhost)

  Ref<RaceCourse> course;  ///< whose best lap is flown
  Ref<GameObject> model;   ///< shown and moved while a lap runs and the course has a best lap

  void describe(FieldVisitor& v) override;
  void frameStep() override;
};

}  // namespace qf
