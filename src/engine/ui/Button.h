#pragma once
// A push button: onClick is raised when a pointer that went down on it is released over its
// rectangle. Needs a RectTransform and a raycast-target Image on the same object to be pressed.

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace qf {

class Button final : public Component {
 public:
  QF_COMPONENT(Button)

  bool interactable = true;  ///< false: pointer presses are taken but nothing is clicked
  Event<> onClick;           ///< raised on each click

  void describe(FieldVisitor& v) override;

  /// Whether a pointer is held on it now (for a pressed look).
  bool pressed() const { return pressed_; }

  bool receivesPointer() const override { return true; }
  void onPointerPressed(const PointerEvent& e) override;
  void onPointerReleased(const PointerEvent& e) override;

 private:
  bool pressed_ = false;
};

}  // namespace qf
