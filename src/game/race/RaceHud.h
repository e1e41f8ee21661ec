#pragma once
// The course's lines on the interface: the running lap time, the last and the best lap, and the
// gate to fly next (or the one missed). Every word goes through the dictionary.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class RaceCourse;
class Text;

class RaceHud : public Component {
 public:
  QF_COMPONENT(RaceHud)

  Ref<RaceCourse> course;
  Ref<Text> lapText;   ///< "Lap 0:12.345", or how to start one
  Ref<Text> lastText;  ///< "Last lap 0:41.002"
  Ref<Text> bestText;  ///< "Best lap 0:39.870"
  Ref<Text> gateText;  ///< "Next gate 2/3" or "Missed gate 2/3"; empty while waiting

  void describe(FieldVisitor& v) override;
  void frameStep() override;
};

}  // namespace qf
