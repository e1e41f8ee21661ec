#include "game/input/RCJoystick.h"

#include "engine/scene/Errors.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/input/StickDrag.h"

namespace qf {

Ref<RCJoystick> RCJoystick::instance;

void RCJoystick::create() {
  instance = this;
  const StickParts parts = findStickParts(gameObject());
  theJoy = parts.knobRect;
  theJoyImage = parts.knobImage;
  theJoyBG = parts.background;
}

void RCJoystick::drag(const PointerEvent& e) {
  const RectTransform& bg = required(getComponent<RectTransform>(), "RCJoystick has no RectTransform");
  const auto v = stickValueAt(bg, e);
  if (!v) return;
  inputVector = *v;
  placeKnob(required(theJoy.get(), "RCJoystick knob"), bg, inputVector);
}

void RCJoystick::onPointerUp(const PointerEvent&) {
  inputVector = {};
  required(theJoy.get(), "RCJoystick knob").anchoredPosition = {0.f, 0.f};
}

float RCJoystick::Horizontal() const {
  return inputVector.x != 0.f ? inputVector.x : world().input().getAxis("Horizontal");
}

float RCJoystick::Vertical() const {
  return inputVector.z != 0.f ? inputVector.z : world().input().getAxis("Vertical");
}

}  // namespace qf
