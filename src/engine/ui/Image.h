#pragma once
// A flat picture filling its element's rectangle: a colour and an optional named sprite, or a
// sprite made from pixels (a downloaded picture) that is drawn instead, tinted by the colour.

#include <memory>
#include <string>

#include "core/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

namespace qf {

class Image final : public Component {
 public:
  QF_COMPONENT(Image)

  Color color{1.f, 1.f, 1.f, 1.f};  ///< tint, or the fill when there is no sprite
  std::string sprite;               ///< name of a built-in shape or picture ("circle", "ring", ...)
  bool raycastTarget = true;        ///< whether it catches pointer presses
  /// A picture set by code (not scene data); when set it fills the rectangle instead of `sprite`.
  /// Shared, so a sprite lives while any image or the code that made it holds it.
  std::shared_ptr<const Sprite> picture;

  void describe(FieldVisitor& v) override;
};

}  // namespace qf
