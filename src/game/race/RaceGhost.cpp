#include "game/race/RaceGhost.h"

#include "engine/scene/GameObject.h"
#include "game/race/RaceCourse.h"

namespace qf {

void RaceGhost::describe(FieldVisitor& v) {
  v.reference("course", course);
  v.reference("model", model);
}

void RaceGhost::frameStep() {
  GameObject* m = model.get();
  if (!m) return;
  const RaceCourse* c = course.get();
  const GhostTrack* path = c ? c->ghost() : nullptr;
  const bool flying = path && !path->empty() && c->racing();
  if (m->activeSelf() != flying) m->setActive(flying);
  if (!flying) return;
  const GhostPose pose = path->at(c->lapSeconds());
  m->transform().setPosition(pose.position);
  m->transform().setRotation(pose.rotation);
}

}  // namespace qf
