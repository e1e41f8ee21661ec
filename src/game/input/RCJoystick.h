#pragma once
// The right on-screen stick: horizontal deflection is roll, vertical is pitch. Springs back to
// the centre on release; with no deflection its readings fall back to the input axes
// "Horizontal" and "Vertical".

#include "core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class RectTransform;
class Image;

class RCJoystick : public Component {
 public:
  QF_COMPONENT(RCJoystick)

  Ref<RectTransform> theJoy;  ///< rectangle of the knob (first child), found at creation
  Ref<Image> theJoyBG;        ///< image of the background (this object), found at creation
  Ref<Image> theJoyImage;     ///< image of the knob, found at creation
  Vector3 inputVector;        ///< current stick value: x horizontal, z vertical, length <= 1

  /// The RCJoystick created last; empty once it is destroyed.
  static Ref<RCJoystick> instance;

  void create() override;
  bool receivesPointer() const override { return true; }
  void onPointerDown(const PointerEvent& e) override { drag(e); }
  void onDrag(const PointerEvent& e) override { drag(e); }
  void onPointerUp(const PointerEvent& e) override;

  /// inputVector.x, or the axis "Horizontal" while it is exactly 0.
  float Horizontal() const;
  /// inputVector.z, or the axis "Vertical" while it is exactly 0.
  float Vertical() const;

 private:
  void drag(const PointerEvent& e);
};

}  // namespace qf
