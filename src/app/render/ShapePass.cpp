#include "app/render/ShapePass.h"

#include <algorithm>

#include "app/render/SceneShaders.h"
#include "app/render/ViewMath.h"

namespace qf::app {

namespace {
constexpr float kShadowAlpha = 0.42f;      ///< darkness of a shadow on the ground
constexpr float kShadowFadeHeight = 60.f;  ///< height at which a shadow has faded to its least (m)
}  // namespace

ShapePass::ShapePass()
    : shape_("shape", shaders::kShapeVertex, shaders::kShapeFragment),
      shadow_("shadow", shaders::kShadowVertex, shaders::kShadowFragment) {
  // Segments per curved shape. Software renderers shade vertices on one thread, so round solids
  // stay coarse; flat discs are cheap and show their outline most.
  constexpr int kSegments[4] = {4, 20, 20, 48};
  for (int s = 0; s < 4; ++s) {
    meshes_[static_cast<std::size_t>(s)] =
        std::make_unique<GpuMesh>(buildShapeMesh(static_cast<Shape>(s), kSegments[s]));
  }
}

void ShapePass::drawShadows(const std::vector<ShapeDraw>& shapes, const FrameView& view,
                            const SceneLighting& light, float groundY) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.f, -4.f);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Each pixel takes the first shadow that reaches it; a flattened solid covers itself twice.
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 0, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glDisable(GL_CULL_FACE);
  shadow_.use();
  shadow_.set("uViewProj", view.viewProj);
  shadow_.set("uLightDir", light.lightDir);
  shadow_.set("uGroundY", groundY);
  for (const ShapeDraw& s : shapes) {
    if (!s.castShadow || s.color.a <= 0.f) continue;
    const float height = s.worldCenter.y - groundY;
    if (height < -0.05f) continue;
    const float fade = 1.f - std::clamp(height / kShadowFadeHeight, 0.f, 0.8f);
    shadow_.set("uModel", s.model);
    shadow_.set("uAlpha", kShadowAlpha * fade * std::min(s.color.a * 2.f, 1.f));
    meshes_[static_cast<std::size_t>(s.shape)]->draw();
  }
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void ShapePass::drawOne(const ShapeDraw& s) {
  shape_.set("uModel", s.model);
  shape_.set("uNormalMatrix", s.normalMatrix);
  shape_.set("uColor", glm::vec4(s.color.r, s.color.g, s.color.b, s.color.a));
  meshes_[static_cast<std::size_t>(s.shape)]->draw();
}

void ShapePass::drawSolids(const std::vector<ShapeDraw>& shapes, const FrameView& view,
                           const SceneLighting& light) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Front faces wind clockwise on screen: the meshes wind outward in the left-handed scene frame.
  glFrontFace(GL_CW);
  shape_.use();
  shape_.set("uViewProj", view.viewProj);
  shape_.set("uLightDir", light.lightDir);
  shape_.set("uEye", view.eye);
  shape_.set("uFogColor", light.horizon);
  shape_.set("uFogDistance", light.fogDistance);
  std::vector<const ShapeDraw*> seeThrough;
  for (const ShapeDraw& s : shapes) {
    if (s.color.a <= 0.f) continue;
    if (s.color.a < 1.f) {
      seeThrough.push_back(&s);
      continue;
    }
    // Discs are flat and seen from both sides; closed solids only from outside.
    if (s.shape == Shape::Disc)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    drawOne(s);
  }
  const glm::vec3 eye = view.eye;
  const auto distance = [&](const ShapeDraw* s) {
    const glm::vec3 d = toGlm(s->worldCenter) - eye;
    return glm::dot(d, d);
  };
  std::sort(seeThrough.begin(), seeThrough.end(),
            [&](const ShapeDraw* a, const ShapeDraw* b) { return distance(a) > distance(b); });
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  for (const ShapeDraw* s : seeThrough) drawOne(*s);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
}

}  // namespace qf::app
