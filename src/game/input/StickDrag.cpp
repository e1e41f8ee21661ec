#include "game/input/StickDrag.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace qf {

StickParts findStickParts(const GameObject& stick) {
  StickParts parts;
  if (Transform* knob = stick.transform().firstChild()) {
    parts.knobRect = knob->gameObject().component<RectTransform>();
    parts.knobImage = knob->gameObject().component<Image>();
  }
  parts.background = stick.component<Image>();
  return parts;
}

std::optional<Vector3> stickValueAt(const RectTransform& background, const PointerEvent& e) {
  const auto local = background.screenToLocal(e.position, e.pressCamera);
  if (!local) return std::nullopt;
  const Vector2 size = background.size();
  // A background without area would turn every drag into NaN; treat it like a failed conversion.
  if (!(size.x > 0.f) || !(size.y > 0.f)) return std::nullopt;
  const float lx = local->x / size.x;
  const float ly = local->y / size.y;
  Vector3 v{2.f * lx + 1.f, 0.f, 2.f * ly - 1.f};
  const float len = v.length();
  if (len > 1.f) v = v / len;
  return v;
}

void placeKnob(RectTransform& knob, const RectTransform& background, Vector3 value) {
  const Vector2 size = background.size();
  knob.anchoredPosition = {value.x * size.x / 2.f, value.z * size.y / 2.f};
}

}  // namespace qf
