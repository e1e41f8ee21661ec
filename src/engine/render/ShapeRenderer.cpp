#include "engine/render/ShapeRenderer.h"

namespace qf {

void ShapeRenderer::describe(FieldVisitor& v) {
  v.enumField("shape", shape, kShapeNames);
  v.field("size", size);
  v.field("center", center);
  v.field("castShadow", castShadow);
  v.field("color", color_);
}

}  // namespace qf
