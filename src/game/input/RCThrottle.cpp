#include "game/input/RCThrottle.h"

#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace qf {

Ref<RCThrottle> RCThrottle::instance;

void RCThrottle::create() {
  instance = this;
  findParts();
  inputVector = {};
}

void RCThrottle::afterDrag() {
  throttleValue = theJoy->anchoredPosition.y;
  throttleVectorY = inputVector.z;
}

void RCThrottle::onPointerReleased(const PointerEvent&) {
  inputVector = {0.f, 0.f, throttleVectorY};
  required(theJoy.get(), "RCThrottle knob").anchoredPosition = {0.f, throttleValue};
}

void RCThrottle::toIdle() {
  inputVector = {};
  throttleValue = throttleVectorY = 0.f;
  if (theJoy) theJoy->anchoredPosition = {};
}

}  // namespace qf
