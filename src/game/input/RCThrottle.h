#pragma once
// The left on-screen stick: horizontal deflection is yaw, vertical is the throttle. On release
// only the yaw springs back; the throttle stays where it was left. Reads throttle 0 until first
// touched.

#include "core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class RectTransform;
class Image;

class RCThrottle : public Component {
 public:
  QF_COMPONENT(RCThrottle)

  Ref<RectTransform> theJoy;    ///< rectangle of the knob (first child), found at creation
  Ref<Image> theJoyBG;          ///< image of the background (this object)
  Ref<Image> theJoyImage;       ///< image of the knob
  Vector3 inputVector;          ///< current stick value, (0, 0, 0) until first touched
  float throttleValue = 0.f;    ///< knob's vertical offset after the last drag (canvas units)
  float throttleVectorY = 0.f;  ///< inputVector.z after the last drag

  /// The RCThrottle created last; empty once it is destroyed.
  static Ref<RCThrottle> instance;

  void create() override;
  bool receivesPointer() const override { return true; }
  void onPointerDown(const PointerEvent& e) override { drag(e); }
  void onDrag(const PointerEvent& e) override { drag(e); }
  void onPointerUp(const PointerEvent& e) override;

  /// inputVector.x, or the axis "Horizontal" while it is exactly 0.
  float Horizontal() const;
  /// The throttle: 0 while inputVector.z is exactly 0, else (z + 1) * 0.5 + 0.01 (0.01..1.01).
  float Vertical() const;
  /// The throttle mapping of a vertical stick value.
  static float throttleOf(float z) { return z == 0.f ? 0.f : (z + 1.f) * 0.5f + 0.01f; }

 private:
  void drag(const PointerEvent& e);
};

}  // namespace qf
