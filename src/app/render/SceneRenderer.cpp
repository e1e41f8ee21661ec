#include "app/render/SceneRenderer.h"

#include <cmath>

#include "app/render/SceneQuery.h"
#include "app/render/ViewMath.h"

namespace qf::app {

void SceneRenderer::render(const World& world, Vector2 pixelSize) {
  const int w = static_cast<int>(pixelSize.x), h = static_cast<int>(pixelSize.y);
  if (w <= 0 || h <= 0) return;
  glViewport(0, 0, w, h);
  glClearColor(lighting.horizon.r, lighting.horizon.g, lighting.horizon.b, 1.f);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  const ViewPose pose = chooseView(world);
  FrameView view;
  view.aspect = pixelSize.x / pixelSize.y;
  view.eye = toGlm(pose.eye);
  view.cameraRotation = rotationMatrix(pose.rotation);
  view.tanHalfFov = std::tan(pose.fieldOfView * 0.5f * kDegToRad);
  view.viewProj = projectionMatrix(pose.fieldOfView, view.aspect, pose.nearClip, pose.farClip) *
                  viewMatrix(pose.eye, pose.rotation);

  const float groundY = groundHeight(world);
  const std::vector<ShapeDraw> shapes = collectShapes(world);
  skyGround_.drawSky(view, lighting);
  skyGround_.drawGround(view, lighting, groundY);
  shapes_.drawShadows(shapes, view, lighting, groundY);
  shapes_.drawSolids(shapes, view, lighting);
}

}  // namespace qf::app
