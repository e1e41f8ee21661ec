#include "app/render/SkyGround.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "app/render/SceneShaders.h"

namespace qf::app {

namespace {
constexpr float kGroundExtent = 6000.f;  ///< side of the ground square (m), past the haze
constexpr float kGroundSnap = 10.f;      ///< the square follows the camera in steps of the major grid (m)
}  // namespace

SkyGround::SkyGround()
    : sky_("sky", shaders::kSkyVertex, shaders::kSkyFragment),
      ground_("ground", shaders::kGroundVertex, shaders::kGroundFragment),
      quad_(buildGroundQuad()) {
  glGenVertexArrays(1, &emptyVao_);
}

SkyGround::~SkyGround() {
  glDeleteVertexArrays(1, &emptyVao_);
}

void SkyGround::drawSky(const FrameView& view, const SceneLighting& light) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  sky_.use();
  sky_.set("uCamRot", view.cameraRotation);
  sky_.set("uTanHalfFov", view.tanHalfFov);
  sky_.set("uAspect", view.aspect);
  sky_.set("uLightDir", light.lightDir);
  sky_.set("uZenith", light.zenith);
  sky_.set("uHorizon", light.horizon);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

void SkyGround::drawGround(const FrameView& view, const SceneLighting& light, float groundY) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  const glm::vec3 centre{std::round(view.eye.x / kGroundSnap) * kGroundSnap, groundY,
                         std::round(view.eye.z / kGroundSnap) * kGroundSnap};
  glm::mat4 model = glm::translate(glm::mat4(1.f), centre);
  model = glm::scale(model, glm::vec3(kGroundExtent, 1.f, kGroundExtent));
  ground_.use();
  ground_.set("uModel", model);
  ground_.set("uViewProj", view.viewProj);
  ground_.set("uLightDir", light.lightDir);
  ground_.set("uEye", view.eye);
  ground_.set("uFogColor", light.horizon);
  ground_.set("uFogDistance", light.fogDistance);
  quad_.draw();
}

}  // namespace qf::app
