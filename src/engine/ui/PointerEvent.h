#pragma once
// A pointer (mouse button or finger) event as interface elements receive it. Screen coordinates
// are pixels from the lower-left corner of the window, y up.

#include "core/math/Vector2.h"

namespace qf {

class Camera;

struct PointerEvent {
  int pointerId = 0;                    ///< mouse: 0; touches: their finger id
  Vector2 position;                     ///< where the pointer is now (px)
  Vector2 pressPosition;                ///< where it went down (px)
  const Camera* pressCamera = nullptr;  ///< camera of the press; none for screen-overlay canvases
};

}  // namespace qf
