#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"

namespace qf {

void Button::describe(FieldVisitor& v) {
  v.field("interactable", interactable);
  v.event("onClick", onClick);
}

void Button::onPointerPressed(const PointerEvent&) {
  pressed_ = interactable;
}

void Button::onPointerReleased(const PointerEvent& e) {
  const bool click = pressed_ && interactable;
  pressed_ = false;
  const RectTransform* rect = component<RectTransform>();
  if (click && rect && rect->containsScreenPoint(e.position)) onClick.invoke();
}

}  // namespace qf
