#include "sim/SimTaps.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace qf::sim {
namespace {
/// A pointer id of its own, apart from the ones the stick scripts hold.
constexpr int kTapPointer = 90;
}  // namespace

bool tapElement(World& world, const std::string& nameOrPath) {
  GameObject* o = world.find(nameOrPath);
  const RectTransform* rect = o ? o->component<RectTransform>() : nullptr;
  if (!rect) return false;
  const Vector2 centre = (rect->canvasMin() + rect->size() * 0.5f) * rect->scaleFactor();
  world.ui().pointerDown(kTapPointer, centre);
  world.ui().pointerUp(kTapPointer, centre);
  return true;
}

}  // namespace qf::sim
