#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Operation.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"

namespace qf {

void Slider::describe(FieldVisitor& v) {
  v.field("minValue", minValue);
  v.field("maxValue", maxValue);
  v.field("wholeNumbers", wholeNumbers);
  v.field("value", value_);
  v.field("interactable", interactable);
  v.event("onValueChanged", onValueChanged);
}

void Slider::describeOperations(OperationVisitor& v) {
  v.operation("setValue", this, &Slider::setValue);
  v.operation("setNormalizedValue", this, &Slider::setNormalizedValue);
}

float Slider::constrain(float v) const {
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValueWithoutNotify(float v) {
  if (!std::isnan(v)) value_ = constrain(v);
}

void Slider::setValue(float v) {
  if (std::isnan(v)) return;
  const float before = value();
  value_ = constrain(v);
  if (value_ != before) onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const {
  const float span = maxValue - minValue;
  return span == 0.f ? 0.f : (value() - minValue) / span;
}

void Slider::setNormalizedValue(float fraction) {
  if (std::isnan(fraction)) return;
  setValue(minValue + std::clamp(fraction, 0.f, 1.f) * (maxValue - minValue));
}

void Slider::follow(const PointerEvent& e) {
  const RectTransform* rect = component<RectTransform>();
  if (!rect) return;
  const float width = rect->size().x;
  const auto local = rect->screenToLocal(e.position, e.pressCamera);
  if (!local || !(width > 0.f)) return;
  setNormalizedValue((local->x + rect->pivot.x * width) / width);
}

void Slider::onPointerPressed(const PointerEvent& e) {
  if (!interactable) return;
  dragging_ = true;
  follow(e);
}

void Slider::onPointerDragged(const PointerEvent& e) {
  if (dragging_ && interactable) follow(e);
}

void Slider::onPointerReleased(const PointerEvent&) {
  dragging_ = false;
}

}  // namespace qf
