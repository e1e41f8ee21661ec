#pragma once
// Draws the scene's solids (lit, opaque ones first, then see-through ones from far to near) and
// their shadows: each solid flattened along the light onto the ground, darkening each ground
// pixel once however many shadows cover it. Needs a current context.

#include <array>
#include <memory>
#include <vector>

#include "app/render/GpuMesh.h"
#include "app/render/SceneQuery.h"
#include "app/render/ShaderProgram.h"
#include "app/render/SkyGround.h"

namespace qf::app {

class ShapePass {
 public:
  ShapePass();

  /// Shadows on the ground at `groundY` (m); draw after the ground, before the solids.
  void drawShadows(const std::vector<ShapeDraw>& shapes, const FrameView& view, const SceneLighting& light,
                   float groundY);
  void drawSolids(const std::vector<ShapeDraw>& shapes, const FrameView& view, const SceneLighting& light);

 private:
  void drawOne(const ShapeDraw& s);

  ShaderProgram shape_;
  ShaderProgram shadow_;
  std::array<std::unique_ptr<GpuMesh>, 4> meshes_;  ///< by Shape
};

}  // namespace qf::app
