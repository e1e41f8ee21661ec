#pragma once
// The one light of the scene and its sky: a sun high in the south-west, a blue gradient sky, and
// a haze that blends far things into the horizon colour.

#include <glm/glm.hpp>

namespace qf::app {

struct SceneLighting {
  glm::vec3 lightDir = glm::normalize(glm::vec3(0.35f, -1.f, 0.45f));  ///< direction sunlight travels
  glm::vec3 zenith{0.22f, 0.45f, 0.82f};                               ///< sky colour straight up
  glm::vec3 horizon{0.70f, 0.80f, 0.92f};                              ///< sky and haze colour at the horizon
  float fogDistance = 450.f;  ///< distance at which the haze covers 63 % (m)
};

}  // namespace qf::app
