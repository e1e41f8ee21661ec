#pragma once
// Draws a simple solid (box, sphere, cylinder along y, flat disc) at its object's pose, in the
// colour of its own material. Scenes and models are built from these.

#include <array>

#include "core/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace qf {

enum class Shape : int { Box = 0, Sphere = 1, Cylinder = 2, Disc = 3 };
inline constexpr std::array<const char*, 4> kShapeNames{"Box", "Sphere", "Cylinder", "Disc"};

class ShapeRenderer final : public Component {
 public:
  QF_COMPONENT(ShapeRenderer)

  Shape shape = Shape::Box;
  Vector3 size{1.f, 1.f, 1.f};  ///< full extents along the object's x, y, z (m)
  Vector3 center;               ///< offset from the object's origin, object frame (m)
  bool castShadow = true;       ///< whether it leaves a mark on the ground under it
  Material material;            ///< this renderer's own material

  void describe(FieldVisitor& v) override;

 private:
  Color color_{1.f, 1.f, 1.f, 1.f};  ///< scene value of "_Color", copied into the material at attach
  void attach() override { material.setColor("_Color", color_); }
};

}  // namespace qf
