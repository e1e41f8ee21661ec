#pragma once
// One gate of a timed course: a trigger volume across its opening on the same object. A drone
// (tag "Player") that enters the volume on the gate's back side (local z < 0) and leaves it on its
// front side (local z > 0) flies it forward; the other way round backwards; in and out on the same
// side not at all. The gate reports crossings to its course and shows whether it is the next one.

#include <vector>

#include "core/math/Color.h"
#include "engine/scene/Component.h"

namespace qf {

class RaceCourse;

class RaceGate : public Component {
 public:
  QF_COMPONENT(RaceGate)

  enum class Mark { None, Next, Missed };

  Color nextColor{0.2f, 0.9f, 0.35f, 1.f};   ///< the gate to fly through next
  Color missedColor{1.f, 0.95f, 0.2f, 1.f};  ///< the next gate after a later one was flown: blinks
  std::string playerTag = "Player";          ///< tag of the objects that fly the course

  void describe(FieldVisitor& v) override;
  void create() override;
  void update() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

  /// Set by the course at its start: where crossings go and this gate's place in the order.
  void joinCourse(RaceCourse* course, int index) {
    course_ = course;
    index_ = index;
  }
  /// How the gate shows itself from now on.
  void setMark(Mark mark);
  Mark mark() const { return mark_; }

 private:
  /// Signed distance of the object's position in front of the gate (m).
  float sideOf(const GameObject& o) const;
  /// Shows the mark's colour (lit) or the scene's; only on a change unless forced.
  void paint(bool lit, bool force = false);

  RaceCourse* course_ = nullptr;
  int index_ = -1;
  Mark mark_ = Mark::None;
  int inside_ = 0;          ///< colliders of the drone inside the volume
  float entrySide_ = 0.f;   ///< sideOf() when the first of them entered
  std::vector<Color> own_;  ///< the renderers' colours as the scene gave them
  bool lit_ = false;
};

}  // namespace qf
