#include "game/input/RCThrottle.h"

#include "engine/scene/Errors.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/input/StickDrag.h"

namespace qf {

Ref<RCThrottle> RCThrottle::instance;

void RCThrottle::create() {
  instance = this;
  const StickParts parts = findStickParts(gameObject());
  theJoy = parts.knobRect;
  theJoyImage = parts.knobImage;
  theJoyBG = parts.background;
  inputVector = {};
}

void RCThrottle::drag(const PointerEvent& e) {
  const RectTransform& bg = required(getComponent<RectTransform>(), "RCThrottle has no RectTransform");
  const auto v = stickValueAt(bg, e);
  if (!v) return;
  inputVector = *v;
  RectTransform& knob = required(theJoy.get(), "RCThrottle knob");
  placeKnob(knob, bg, inputVector);
  throttleValue = knob.anchoredPosition.y;
  throttleVectorY = inputVector.z;
}

void RCThrottle::onPointerUp(const PointerEvent&) {
  inputVector = {0.f, 0.f, throttleVectorY};
  required(theJoy.get(), "RCThrottle knob").anchoredPosition = {0.f, throttleValue};
}

float RCThrottle::Horizontal() const {
  return inputVector.x != 0.f ? inputVector.x : world().input().getAxis("Horizontal");
}

float RCThrottle::Vertical() const {
  return throttleOf(inputVector.z);
}

}  // namespace qf
