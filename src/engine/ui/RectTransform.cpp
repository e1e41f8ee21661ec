#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace qf {

void RectTransform::describe(FieldVisitor& v) {
  v.field("anchorMin", anchorMin);
  v.field("anchorMax", anchorMax);
  v.field("pivot", pivot);
  v.field("anchoredPosition", anchoredPosition);
  v.field("sizeDelta", sizeDelta);
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().component<RectTransform>() : nullptr;
}

namespace {

/// Size and lower-left corner of the box an element is laid out in (canvas units).
struct ParentBox {
  Vector2 min;
  Vector2 size;
};

ParentBox parentBox(const RectTransform& r) {
  if (RectTransform* p = r.parentRect()) {
    if (!p->component<Canvas>()) return {p->canvasMin(), p->size()};
  }
  const Transform* t = &r.transform();
  while (t && !t->gameObject().component<Canvas>()) t = t->parent();
  if (t) return {{0.f, 0.f}, t->gameObject().component<Canvas>()->size()};
  return {{0.f, 0.f}, r.world().ui().screenSize()};
}

}  // namespace

Vector2 RectTransform::size() const {
  if (component<Canvas>()) return component<Canvas>()->size();
  const ParentBox box = parentBox(*this);
  return sizeDelta + (anchorMax - anchorMin).scaled(box.size);
}

Vector2 RectTransform::canvasPivot() const {
  if (component<Canvas>()) return size().scaled(pivot);
  const ParentBox box = parentBox(*this);
  const Vector2 anchorLo = box.min + anchorMin.scaled(box.size);
  const Vector2 anchorHi = box.min + anchorMax.scaled(box.size);
  const Vector2 reference = anchorLo + (anchorHi - anchorLo).scaled(pivot);
  return reference + anchoredPosition;
}

Vector2 RectTransform::canvasMin() const {
  return canvasPivot() - size().scaled(pivot);
}

float RectTransform::scaleFactor() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    if (auto* c = t->gameObject().component<Canvas>()) return c->scaleFactor();
  }
  return 1.f;
}

bool RectTransform::containsScreenPoint(Vector2 screen) const {
  const float s = scaleFactor();
  if (!(s > 0.f)) return false;
  const Vector2 p = screen / s;
  const Vector2 lo = canvasMin();
  const Vector2 hi = lo + size();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

std::optional<Vector2> RectTransform::screenToLocal(Vector2 screen, const Camera* /*pressCamera*/) const {
  // Screen-overlay canvases map pixels straight onto the canvas plane; the camera is not needed.
  const float s = scaleFactor();
  if (!(s > 0.f) || !std::isfinite(screen.x) || !std::isfinite(screen.y)) return std::nullopt;
  return screen / s - canvasPivot();
}

}  // namespace qf
