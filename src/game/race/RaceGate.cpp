#include "game/race/RaceGate.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/race/RaceCourse.h"

namespace qf {
namespace {

std::vector<ShapeRenderer*> renderersOf(const GameObject& o) {
  std::vector<ShapeRenderer*> out;
  for (const auto& c : o.components())
    if (auto* r = dynamic_cast<ShapeRenderer*>(c.get())) out.push_back(r);
  return out;
}

}  // namespace

void RaceGate::describe(FieldVisitor& v) {
  v.field("nextColor", nextColor);
  v.field("missedColor", missedColor);
  v.field("playerTag", playerTag);
}

void RaceGate::create() {
  own_.clear();
  for (auto* r : renderersOf(gameObject())) own_.push_back(r->material.color());
}

float RaceGate::sideOf(const GameObject& o) const {
  const Vector3 local =
      transform().inverseTransformDirection(o.transform().position() - transform().position());
  return local.z;
}

void RaceGate::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(playerTag)) return;
  if (inside_++ == 0) entrySide_ = sideOf(other.gameObject());
}

void RaceGate::onTriggerExit(Collider& other) {
  if (!other.gameObject().compareTag(playerTag) || inside_ == 0) return;
  if (--inside_ > 0) return;
  const float exitSide = sideOf(other.gameObject());
  const bool forward = entrySide_ < 0.f && exitSide > 0.f;
  const bool backward = entrySide_ > 0.f && exitSide < 0.f;
  if (course_ && (forward || backward)) course_->gateCrossed(index_, forward);
}

void RaceGate::setMark(Mark mark) {
  mark_ = mark;
  paint(mark != Mark::None, true);
}

void RaceGate::update() {
  // A missed gate blinks twice a second so it is found at once.
  if (mark_ == Mark::Missed) paint(std::fmod(world().time().unscaledTime, 0.5) < 0.3);
}

void RaceGate::paint(bool lit, bool force) {
  if (lit == lit_ && !force) return;
  lit_ = lit;
  const Color c = mark_ == Mark::Missed ? missedColor : nextColor;
  const auto renderers = renderersOf(gameObject());
  for (std::size_t i = 0; i < renderers.size() && i < own_.size(); ++i)
    renderers[i]->material.setColor("_Color", lit ? c : own_[i]);
}

}  // namespace qf
