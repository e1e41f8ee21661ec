#pragma once
// Turns an on-screen element against the roll of the object tagged "Player", as a horizon line.
// The player is looked up afresh each frame, so the indicator follows whichever object has the tag.

#include "engine/scene/Component.h"

namespace qf {

class UIHorizontalIndicator : public Component {
 public:
  QF_COMPONENT(UIHorizontalIndicator)

  /// Sets this element's local Euler angles to (0, 0, -z), z the player's local Euler z (degrees);
  /// without a player the element stays as it is.
  void frameStep() override;
};

}  // namespace qf
