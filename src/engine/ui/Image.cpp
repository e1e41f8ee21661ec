#include "engine/ui/Image.h"

namespace qf {

void Image::describe(FieldVisitor& v) {
  v.field("color", color);
  v.field("sprite", sprite);
  v.field("raycastTarget", raycastTarget);
  v.field("preserveAspect", preserveAspect);
}

}  // namespace qf
