#pragma once
// A flat picture filling its element's rectangle: a colour and an optional named sprite.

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
  /// A picture made at run time; shown instead of `sprite` while set (not a scene field).
  std::shared_ptr<const Sprite> picture;
  bool preserveAspect = false;  ///< a picture keeps its shape, centred in the rectangle

  void describe(FieldVisitor& v) override;
};

}  // namespace qf
