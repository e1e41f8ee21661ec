#pragma once
// Draws the sky (a gradient behind everything) and the ground (a plane under the camera, wide
// enough to reach the haze, with a 1 m and 10 m grid on a 5 m checker). Needs a current context.

#include <glm/glm.hpp>

#include "app/render/GpuMesh.h"
#include "app/render/SceneLighting.h"
#include "app/render/ShaderProgram.h"

namespace qf::app {

struct FrameView {
  glm::mat4 viewProj{1.f};
  glm::mat3 cameraRotation{1.f};  ///< camera to world
  glm::vec3 eye{0.f};
  float tanHalfFov = 0.577f;  ///< tangent of half the vertical field of view
  float aspect = 1.f;         ///< width / height
};

class SkyGround {
 public:
  SkyGround();
  ~SkyGround();
  SkyGround(const SkyGround&) = delete;
  SkyGround& operator=(const SkyGround&) = delete;

  /// The sky; call first, it writes no depth.
  void drawSky(const FrameView& view, const SceneLighting& light);
  /// The ground plane at height `groundY` (m), writing depth.
  void drawGround(const FrameView& view, const SceneLighting& light, float groundY);

 private:
  ShaderProgram sky_;
  ShaderProgram ground_;
  GpuMesh quad_;
  GLuint emptyVao_ = 0;  ///< the core profile draws only with a vertex array bound
};

}  // namespace qf::app
