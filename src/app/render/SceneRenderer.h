#pragma once
// Draws a running world into the current framebuffer as its active camera sees it: sky, ground,
// shadows and every ShapeRenderer at its object's world pose. Needs a current OpenGL 3.3 context
// for its whole life.

#include "app/render/SceneLighting.h"
#include "app/render/ShapePass.h"
#include "app/render/SkyGround.h"
#include "core/math/Vector2.h"

namespace qf {
class World;
}

namespace qf::app {

class SceneRenderer {
 public:
  /// Compiles the programs and uploads the meshes; throws std::runtime_error when the driver refuses.
  SceneRenderer() = default;

  /// Renders the world into a framebuffer of `pixelSize` (px).
  void render(const World& world, Vector2 pixelSize);

  SceneLighting lighting;  ///< the sun and the sky

 private:
  SkyGround skyGround_;
  ShapePass shapes_;
};

}  // namespace qf::app
