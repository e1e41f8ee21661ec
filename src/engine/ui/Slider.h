#pragma once
// A value between minValue and maxValue picked along the width of its element's rectangle. The
// value is kept inside the range (rounded to a whole number when wholeNumbers is set); every
// change, from the pointer or from code, raises onValueChanged with the new value.
// Needs a RectTransform and a raycast-target Image on the same object to be pressed.

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace qf {

class Slider final : public Component {
 public:
  QF_COMPONENT(Slider)

  float minValue = 0.f;         ///< value at the rectangle's left edge
  float maxValue = 1.f;         ///< value at the right edge
  bool wholeNumbers = false;    ///< round every value to a whole number
  bool interactable = true;     ///< false: pointer presses are taken but change nothing
  Event<float> onValueChanged;  ///< raised after each change with the new value

  void describe(FieldVisitor& v) override;
  void describeOperations(OperationVisitor& v) override;

  /// The value, always inside the range (also when the range changed after it was set).
  float value() const { return constrain(value_); }
  /// Sets the value (clamped, rounded); raises onValueChanged when it differs from before.
  /// Not-a-number is ignored.
  void setValue(float value);
  /// As setValue, without raising the event.
  void setValueWithoutNotify(float value);
  /// Position of the value in the range, 0 (min) to 1 (max); 0 for an empty range.
  float normalizedValue() const;
  void setNormalizedValue(float fraction);
  /// Whether a pointer is dragging the handle now.
  bool dragging() const { return dragging_; }

  bool receivesPointer() const override { return true; }
  void onPointerPressed(const PointerEvent& e) override;
  void onPointerDragged(const PointerEvent& e) override;
  void onPointerReleased(const PointerEvent& e) override;

 private:
  float constrain(float v) const;
  void follow(const PointerEvent& e);

  float value_ = 0.f;
  bool dragging_ = false;
};

}  // namespace qf
