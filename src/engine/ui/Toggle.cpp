#include "engine/ui/Toggle.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Operation.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"

namespace qf {

void Toggle::describe(FieldVisitor& v) {
  v.field("isOn", isOn_);
  v.field("interactable", interactable);
  v.event("onValueChanged", onValueChanged);
}

void Toggle::describeOperations(OperationVisitor& v) {
  v.operation("setIsOn", this, &Toggle::setIsOn);
}

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.invoke(on);
}

void Toggle::onPointerPressed(const PointerEvent&) {
  pressed_ = interactable;
}

void Toggle::onPointerReleased(const PointerEvent& e) {
  const bool click = pressed_ && interactable;
  pressed_ = false;
  const RectTransform* rect = component<RectTransform>();
  if (click && rect && rect->containsScreenPoint(e.position)) setIsOn(!isOn_);
}

}  // namespace qf
