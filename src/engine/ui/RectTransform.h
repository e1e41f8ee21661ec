#pragma once
// Rectangle of an interface element, placed relative to its parent's rectangle: an anchor box in
// the parent (fractions), a pivot in the rectangle itself (fractions), the pivot's offset from the
// anchor point and a size added to the anchor box. Rotation and scale of elements are drawn but
// not used for hit tests or point conversion.

#include <optional>

#include "core/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvent.h"

namespace qf {

class RectTransform final : public Component {
 public:
  QF_COMPONENT(RectTransform)

  Vector2 anchorMin{0.5f, 0.5f};    ///< lower-left of the anchor box in the parent, fractions
  Vector2 anchorMax{0.5f, 0.5f};    ///< upper-right of the anchor box, fractions
  Vector2 pivot{0.5f, 0.5f};        ///< the rectangle's own reference point, fractions of its size
  Vector2 anchoredPosition;         ///< pivot offset from the anchor reference point (canvas units)
  Vector2 sizeDelta{100.f, 100.f};  ///< size beyond the anchor box (canvas units)

  void describe(FieldVisitor& v) override;

  /// Width and height (canvas units).
  Vector2 size() const;
  /// Lower-left corner and pivot in canvas coordinates (from the canvas's lower-left corner).
  Vector2 canvasMin() const;
  Vector2 canvasPivot() const;
  /// Pixels per canvas unit of the canvas this element belongs to.
  float scaleFactor() const;
  /// Whether a screen point (px) lies inside the rectangle.
  bool containsScreenPoint(Vector2 screen) const;
  /// A screen point (px) as a point relative to the pivot, in canvas units; none when the point
  /// cannot be brought into the rectangle's plane.
  std::optional<Vector2> screenToLocal(Vector2 screen, const Camera* pressCamera) const;

  /// The RectTransform of the parent object, or nullptr at a canvas root.
  RectTransform* parentRect() const;
};

}  // namespace qf
