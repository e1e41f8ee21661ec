#pragma once
// Root of an interface drawn over the screen. Its canvas scales with the screen from a reference
// resolution, matching width and height half and half, so layouts made for 800 x 480 fit any window.

#include "core/math/Vector2.h"
#include "engine/scene/Component.h"

namespace qf {

class GameObject;

class Canvas final : public Component {
 public:
  QF_COMPONENT(Canvas)

  Vector2 referenceResolution{800.f, 480.f};  ///< layout size the scene was made for (canvas units)
  float matchWidthOrHeight = 0.5f;            ///< 0: scale with width, 1: with height
  /// Canvases of a higher order are drawn over lower ones and take presses first; equal orders
  /// keep the order their objects were made in.
  int sortingOrder = 0;
  /// Never larger than the scale at which the whole reference layout fits the screen, so that a
  /// narrow or portrait window shrinks the layout instead of pushing its corners into each other.
  bool fitInside = true;

  void describe(FieldVisitor& v) override;

  /// Pixels per canvas unit for the current screen.
  float scaleFactor() const;
  /// Size of the canvas in canvas units.
  Vector2 size() const;

  /// The sorting order of the canvas at the root of `object`'s hierarchy (0 without one).
  static int orderOf(const GameObject& object);
};

}  // namespace qf
