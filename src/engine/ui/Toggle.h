#pragma once
// An on/off switch that flips when it is clicked (pressed and released over its rectangle).
// Every change, from the pointer or from code, raises onValueChanged with the new state.
// Needs a RectTransform and a raycast-target Image on the same object to be pressed.

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace qf {

class Toggle final : public Component {
 public:
  QF_COMPONENT(Toggle)

  bool interactable = true;    ///< false: pointer presses are taken but change nothing
  Event<bool> onValueChanged;  ///< raised after each change with the new state

  void describe(FieldVisitor& v) override;
  void describeOperations(OperationVisitor& v) override;

  bool isOn() const { return isOn_; }
  /// Sets the state; raises onValueChanged when it differs from before.
  void setIsOn(bool on);
  /// As setIsOn, without raising the event.
  void setIsOnWithoutNotify(bool on) { isOn_ = on; }
  /// Whether a pointer is held on it now (for a pressed look).
  bool pressed() const { return pressed_; }

  bool receivesPointer() const override { return true; }
  void onPointerPressed(const PointerEvent& e) override;
  void onPointerReleased(const PointerEvent& e) override;

 private:
  bool isOn_ = false;
  bool pressed_ = false;
};

}  // namespace qf
