#pragma once
// A single on-screen stick for the rolling ball: drags like the right flight stick, springs back
// to the centre on release, and falls back to the axes "Horizontal" and "Vertical" while it has
// no deflection. It keeps no static instance; its user holds a reference set in the scene.

#include "core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace qf {

class MyJoystick : public Component {
 public:
  QF_COMPONENT(MyJoystick)

  Ref<Image> bgImage;        ///< image of the background (this object), found at creation
  Ref<Image> joystickImage;  ///< image of the knob (the first child), found at creation
  Vector3 inputVector;       ///< x horizontal, z vertical deflection, y 0; length <= 1 after a drag

  void create() override;
  bool receivesPointer() const override { return true; }
  void onPointerPressed(const PointerEvent& e) override { onPointerDragged(e); }
  void onPointerDragged(const PointerEvent& e) override;
  void onPointerReleased(const PointerEvent& e) override;

  /// inputVector.x, or the axis "Horizontal" while it is exactly 0.
  float Horizontal() const;
  /// inputVector.z, or the axis "Vertical" while it is exactly 0.
  float Vertical() const;
};

}  // namespace qf
